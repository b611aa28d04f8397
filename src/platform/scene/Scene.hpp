#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FunctionRef.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Services.hpp"

namespace vl {

class Engine;
struct ObjectTemplate;

// The objects of the running scene. The scene alone owns objects; everyone else holds
// handles. Creation is visible at once; destruction happens at the end of the frame (or
// after a delay), so walking the objects during a frame is never disturbed.
class Scene {
public:
    // The engine is only handed on to components (it is not known here); the clock times
    // delayed calls, routines and delayed destruction.
    Scene(Engine& engine, const Time& clock);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    // The engine's clock: this frame's time step and the time since start.
    const Time& Clock() const { return *clock_; }
    // What the engine lends the components (see Services); the engine offers them.
    Services& services() { return services_; }
    template <class T>
    T& Service() const {
        return services_.Get<T>();
    }
    // The service offered as T, or none when nobody offered one.
    template <class T>
    T* FindService() const {
        return services_.Find<T>();
    }
    const std::string& Name() const { return name_; }

    // Objects.
    ObjectRef CreateObject(std::string name, ObjectRef parent = {});
    // A copy of a template at a world position, unrotated, under a parent (none: the root).
    ObjectRef Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, ObjectRef parent = {});
    // Destroys the object and its children at the end of this frame, or once `delay` seconds
    // have passed. The earliest scheduled time wins.
    void Destroy(ObjectRef object, float delay = 0);
    // The object survives scene loads (the music player).
    void KeepAcrossLoads(ObjectRef object);
    SceneObject* Resolve(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object.get() : nullptr;
    }
    std::size_t ObjectCount() const { return order_.size(); }

    // Lookups, in creation order; only active objects unless said otherwise.
    ObjectRef Find(std::string_view name) const;
    ObjectRef FindWithTag(std::string_view tag) const;
    std::vector<ObjectRef> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> all;
        ForEachObject([&](SceneObject& o) {
            if (includeInactive || o.ActiveInHierarchy())
                for (const auto& c : o.Components())
                    if (auto* t = dynamic_cast<T*>(c.get())) all.push_back(t);
        });
        return all;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // Every live object in creation order.
    void ForEachObject(FunctionRef<void(SceneObject&)> visit) const;
    // Every component that is a T, on live objects in creation order (an object's own in the order it
    // got them); only those on active objects unless said otherwise. The scene keeps a list of each
    // type asked for here, so what runs every frame (drawing, taps) does not look at every component.
    // Components the visitor adds are visited too when they are a T.
    template <class T>
    void ForEachComponent(FunctionRef<void(T&)> visit, bool includeInactive = false) const {
        const std::size_t list =
            ListOf(&kListKey<T>, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        VisitList(list, includeInactive, [&](Component& c) { visit(static_cast<T&>(c)); });
    }

    // Delayed calls and routines, dropped with their owner's object.
    void Invoke(const Component& owner, float delay, std::function<void()> call);
    void CancelInvokes(const Component& owner);
    void StartRoutine(const Component& owner, Routine routine);
    void StopRoutines(const Component& owner);

    // Scene loading by name: takes effect at the end of the frame.
    void RequestLoad(std::string sceneName) { pendingLoad_ = std::move(sceneName); }
    const std::optional<std::string>& PendingLoad() const { return pendingLoad_; }

    // The frame, in the order the engine runs it.
    void RunStarts();
    void RunUpdates();
    void RunTimers();
    void EndFrame();

    // A component just attached to one of the scene's objects: it waits here for its start step and
    // joins the lists of the types it is.
    void Attached(Component& component);

    // Scene content changes (used by the loader).
    void ClearForLoad();
    void SetName(std::string name) { name_ = std::move(name); }
    std::optional<std::string> TakePendingLoad();

private:
    struct Slot {
        std::unique_ptr<SceneObject> object;
        std::uint32_t generation = 1;
    };
    struct Timed {
        ObjectRef owner;
        const Component* component;
        double due;
        std::uint64_t sequence;
        std::function<void()> call;
    };
    struct RunningRoutine {
        ObjectRef owner;
        const Component* component;
        Routine routine;
        double wakeAt;
        std::uint64_t wakeFrame;
    };

    // The components of one type, each with its object's handle: an entry whose object has gone is
    // never followed. Kept in the objects' creation order, sorted again only when a component is
    // given to an older object.
    struct TypedList {
        struct Entry {
            ObjectId object;
            std::uint64_t serial;
            Component* component;
        };
        const void* key;
        bool (*is)(const Component&);
        std::vector<Entry> entries;
        bool unsorted = false;
    };
    template <class T>
    static constexpr char kListKey = 0;  // its address tells the types apart

    std::size_t ListOf(const void* key, bool (*is)(const Component&)) const;
    void VisitList(std::size_t list, bool includeInactive, FunctionRef<void(Component&)> visit) const;
    void ScheduleWake(RunningRoutine& r);
    void DestroyNow(std::vector<ObjectId> roots);

    Engine* engine_;
    const Time* clock_;
    Services services_;
    std::string name_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<ObjectId> order_;  // live objects in creation order
    std::uint64_t nextSerial_ = 1;
    std::uint64_t nextSequence_ = 1;
    std::vector<Timed> invokes_;
    std::vector<RunningRoutine> routines_;
    std::vector<ObjectId> scheduledDestroys_;
    std::vector<std::pair<ObjectRef, Component*>> unstarted_;  // in creation order
    mutable std::vector<TypedList> lists_;                     // made when first asked for
    mutable int visiting_ = 0;                                 // lists being walked: none is sorted
    std::optional<std::string> pendingLoad_;
};

}  // namespace vl
