#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/core/ObjectId.hpp"

namespace vl {

class Scene;
class SceneObject;

// A checked reference to a scene object. It turns into none when the object is destroyed,
// so holding one across frames can never dangle. Two handles compare equal when they
// resolve to the same object, and every handle to a destroyed object equals none.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const Scene* scene, ObjectId id) : scene_(scene), id_(id) {}

    SceneObject* Get() const;
    SceneObject* operator->() const { return Get(); }
    SceneObject& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    ObjectId Id() const { return id_; }

private:
    const Scene* scene_ = nullptr;
    ObjectId id_;
};

}  // namespace vl
