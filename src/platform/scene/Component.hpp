#pragma once
#include <string>

#include "platform/scene/Handle.hpp"

namespace vl {

class Engine;
class SceneObject;
class Scene;

// Behaviour attached to a scene object. The object owns its components; the scene calls
// Awake when the component is created and its fields are set, Start once before its first
// frame step, Update every frame while it is enabled and its object is active, and
// OnDestroy when its object goes away.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // Components with a lower order start first within a frame (the board before the turn controller).
    virtual int StartOrder() const { return 0; }

    SceneObject& object() const { return *object_; }
    ObjectRef objectRef() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled = true;
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend struct SpawnAccess;
    SceneObject* object_ = nullptr;  // the owner; lives longer than its components
    bool started_ = false;
    bool awoken_ = false;
};

}  // namespace vl
