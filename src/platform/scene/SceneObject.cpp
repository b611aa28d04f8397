/*
 * Walks the scene hierarchy to answer questions about activity and world placement, and changes
 * that hierarchy. Only local placement is stored, so world values are worked out on each call by
 * recursing through the parents. Links between objects are refs resolved at each use, and one that
 * resolves to null is treated as no parent or skipped as a child.
 */
#include "platform/scene/SceneObject.hpp"

#include <algorithm>

#include "platform/scene/Scene.hpp"

namespace vl {

SceneObject* ObjectRef::Get() const {
    return scene_ ? scene_->Resolve(id_) : nullptr;
}

// This and the accessors below dereference object_, which AddComponent sets, so a component's
// constructor must not call them.
ObjectRef Component::objectRef() const {
    return object_->Ref();
}
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->scene().engine();
}
bool Component::IsActiveAndEnabled() const {
    return enabled && object_->ActiveInHierarchy();
}

SceneObject::SceneObject(Scene& scene, ObjectId id, std::uint64_t serial, std::string name)
    : scene_(&scene), id_(id), serial_(serial), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_.Get())
        if (!o->activeSelf_) return false;
    return true;
}

ObjectRef SceneObject::FindChild(std::string_view name) const {
    for (const ObjectRef& child : children_)
        if (const SceneObject* c = child.Get(); c && c->name_ == name) return child;
    return {};
}

Affine2 SceneObject::WorldMatrix() const {
    Affine2 local = Affine2::Trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    const SceneObject* parent = parent_.Get();
    return parent ? parent->WorldMatrix().Then(local) : local;
}

Vec3 SceneObject::Position() const {
    const SceneObject* parent = parent_.Get();
    if (!parent) return localPosition_;
    Vec2 p = parent->WorldMatrix().Apply(localPosition_.xy());
    // Depth only adds up, untouched by scale or rotation: a parent at z 5 and a local z of 2 give
    // 7.
    return {p.x, p.y, parent->Position().z + localPosition_.z};
}

void SceneObject::SetPosition(Vec3 world) {
    const SceneObject* parent = parent_.Get();
    if (!parent) {
        localPosition_ = world;
        return;
    }
    Affine2 inverse;
    if (!parent->WorldMatrix().Invert(inverse)) return;  // a parent scaled to nothing cannot place children
    Vec2 p = inverse.Apply(world.xy());
    localPosition_ = {p.x, p.y, world.z - parent->Position().z};
}

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float SceneObject::Rotation() const {
    const SceneObject* parent = parent_.Get();
    return localRotation_ + (parent ? parent->Rotation() : 0.0f);
}

void SceneObject::SetParent(ObjectRef parent, bool keepWorldPlacement) {
    if (parent.Get() == this) return;
    for (const SceneObject* p = parent.Get(); p; p = p->parent_.Get())
        if (p == this) return;  // would make a loop
    // Read before parent_ changes, since both values depend on the old chain.
    Vec3 world = Position();
    float worldRotation = Rotation();
    if (SceneObject* old = parent_.Get())
        std::erase_if(old->children_, [this](const ObjectRef& c) { return c.Get() == this; });
    parent_ = parent;
    // Appends, so setting the same parent again moves the object to the end of its children.
    if (SceneObject* p = parent_.Get()) p->children_.push_back(Ref());
    if (keepWorldPlacement) {
        SetPosition(world);
        const SceneObject* p = parent_.Get();
        // A world rotation of 90 under a parent at 30 becomes a local 60. Scale is not adjusted.
        localRotation_ = worldRotation - (p ? p->Rotation() : 0.0f);
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    // The component stays put on the heap, so c remains valid even if Awake adds more components
    // and the vector grows.
    components_.push_back(std::move(component));
    scene_->Attached(c);
    c.awoken_ = true;
    c.Awake();
    return c;
}

}  // namespace vl
