#pragma once
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace vl {

// What the engine lends the components of the rooms above the object model (the audio output,
// the screen, the resources), found by type. The object model carries them without knowing what
// they are, and each room names only the services it uses. The engine offers every one before the
// first component exists, and each outlives the scene.
class Services {
public:
    template <class T>
    void Offer(T& service) {
        static_assert(!std::is_const_v<T>, "offer the service itself; users may take it const");
        for (Entry& entry : entries_)
            if (entry.key == KeyOf<T>()) {
                entry.service = &service;
                return;
            }
        entries_.push_back({KeyOf<T>(), &service});
    }

    // The service offered as T (which may be const-qualified to take it read-only).
    template <class T>
    T& Get() const {
        for (const Entry& entry : entries_)
            if (entry.key == KeyOf<T>()) return *static_cast<T*>(entry.service);
        throw std::logic_error("a component asked for a service the engine never offered");
    }

    // The service offered as T, or none.
    template <class T>
    T* Find() const {
        for (const Entry& entry : entries_)
            if (entry.key == KeyOf<T>()) return static_cast<T*>(entry.service);
        return nullptr;
    }

private:
    // One address per service type, so no type need be complete where it is only carried.
    template <class T>
    static constexpr char kTag = 0;
    template <class T>
    static const void* KeyOf() {
        return &kTag<std::remove_cv_t<T>>;
    }

    struct Entry {
        const void* key;
        void* service;
    };
    std::vector<Entry> entries_;
};

}  // namespace vl
