#pragma once
#include "platform/scene/Handle.hpp"
#include "platform/scene/SceneObject.hpp"

namespace vl {

// Menu pages are wired to their panels through handles: a panel missing from the scene is
// neither shown nor an error.
inline void SetShown(ObjectRef object, bool shown) {
    if (SceneObject* o = object.Get()) o->SetActive(shown);
}

// Switched on itself, whatever its parents are.
inline bool ShownSelf(ObjectRef object) {
    const SceneObject* o = object.Get();
    return o && o->ActiveSelf();
}

// Switched on together with every parent: on screen.
inline bool ShownInHierarchy(ObjectRef object) {
    const SceneObject* o = object.Get();
    return o && o->ActiveInHierarchy();
}

}  // namespace vl
