#pragma once
#include <cstddef>
#include <type_traits>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/SceneObject.hpp"

namespace vl {

// A checked reference to a component: none once the component's object is destroyed.
// Components live exactly as long as their object, so the object's handle guards the pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) {
        if (component) {
            object_ = component->objectRef();
            component_ = component;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return object_.Get() ? component_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectRef Object() const { return Get() ? object_ : ObjectRef(); }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

// The component of type T on the object a handle names, or none.
template <class T>
Ref<T> ComponentOf(ObjectRef object) {
    SceneObject* o = object.Get();
    return o ? Ref<T>(o->GetComponent<T>()) : Ref<T>();
}

}  // namespace vl
