#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"

namespace vl {

// One object of the scene: a name, a tag, an active flag, a place in the hierarchy,
// a transform (position, scale and z rotation relative to its parent) and its components.
class SceneObject {
public:
    SceneObject(Scene& scene, ObjectId id, std::uint64_t serial, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active) { activeSelf_ = active; }

    ObjectRef Ref() const { return ObjectRef(scene_, id_); }
    ObjectId Id() const { return id_; }
    // Creation order, unique for the engine's life.
    std::uint64_t Serial() const { return serial_; }
    Scene& scene() const { return *scene_; }
    bool IsDestroyScheduled() const { return destroyAt_ >= 0; }

    // Hierarchy.
    ObjectRef Parent() const { return parent_; }
    const std::vector<ObjectRef>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    ObjectRef Child(std::size_t i) const { return i < children_.size() ? children_[i] : ObjectRef(); }
    // The first direct child of that name.
    ObjectRef FindChild(std::string_view name) const;
    // Moves the object under another parent (none: the scene root), keeping its world placement.
    void SetParent(ObjectRef parent, bool keepWorldPlacement = true);

    // Transform.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    // Local-to-world transform of the x and y axes.
    Affine2 WorldMatrix() const;

    // Components.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object's component first, then its descendants' depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        VisitTree(includeInactive, [&](const SceneObject& o) {
            for (const auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
            return true;
        });
        return all;
    }
    // Visits this object and its descendants depth first until the visitor returns false.
    template <class Visitor>
    bool VisitTree(bool includeInactive, Visitor&& visit) const {
        if (!includeInactive && !activeSelf_) return true;
        if (!visit(*this)) return false;
        for (const ObjectRef& child : children_)
            if (const SceneObject* c = child.Get())
                if (!c->VisitTree(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Scene;
    friend struct SpawnAccess;
    Scene* scene_;
    ObjectId id_;
    std::uint64_t serial_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool keepAcrossLoads_ = false;
    double destroyAt_ = -1;  // game time of the scheduled destruction, or -1
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace vl
