/*
 * Keeps scene objects in reusable slots and carries them from creation through each frame to
 * destruction. A new component waits in a queue until its start step has run, and only then takes
 * part in updates; delayed calls and routines follow, and objects due to go are torn down last.
 * Those steps read the same clock, so it must have advanced before they run. Deferred work holds a
 * handle beside its raw component pointer, and the handle is tested first, since a slot's
 * generation changes when its object goes.
 */
#include "platform/scene/Scene.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/core/StableSort.hpp"

namespace vl {

namespace {
// Start steps may create objects whose own start must still come before their first frame step.
constexpr int kMaxStartPasses = 16;
// Destructions may schedule more destructions; settle them within the frame.
constexpr int kMaxDestroyPasses = 16;
}  // namespace

Scene::Scene(Engine& engine, const Time& clock) : engine_(&engine), clock_(&clock) {}

Scene::~Scene() {
    // Components see a whole scene while they go, so tear down in creation order.
    std::vector<ObjectId> all = order_;
    // Each live object is passed as a root, so OnDestroy runs in creation order even where a child
    // is older than its parent; the children gathered again are dropped as duplicates.
    DestroyNow(std::move(all));
}

// A freed slot is reused before the table grows. Its generation was raised when the old object
// went, so after slot 3 passes from generation 1 to 2, an old id {3, 1} resolves to none and not
// to the newcomer.
ObjectRef Scene::CreateObject(std::string name, ObjectRef parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    ObjectId id{index, slot.generation};
    slot.object = std::make_unique<SceneObject>(*this, id, nextSerial_++, std::move(name));
    order_.push_back(id);
    ObjectRef ref(this, id);
    if (parent) slot.object->SetParent(parent, false);
    return ref;
}

// A negative destroyAt_ means not scheduled, so an object enters the list once however often this
// is called. At time 10, a delay of 5 gives 15; a later call with delay 8 (18) is ignored, while
// one with delay 0 brings it forward to 10.
void Scene::Destroy(ObjectRef object, float delay) {
    SceneObject* o = object.Get();
    if (!o) return;
    double due = clock_->time + std::max(0.0f, delay);
    if (o->destroyAt_ >= 0 && o->destroyAt_ <= due) return;
    if (o->destroyAt_ < 0) scheduledDestroys_.push_back(o->Id());
    o->destroyAt_ = due;
}

void Scene::KeepAcrossLoads(ObjectRef object) {
    if (SceneObject* o = object.Get()) {
        o->SetParent({}, true);  // only whole trees survive a load
        o->keepAcrossLoads_ = true;
    }
}

ObjectRef Scene::Find(std::string_view name) const {
    for (ObjectId id : order_)
        if (SceneObject* o = Resolve(id); o && o->Name() == name && o->ActiveInHierarchy()) return o->Ref();
    return {};
}

ObjectRef Scene::FindWithTag(std::string_view tag) const {
    for (ObjectId id : order_)
        if (SceneObject* o = Resolve(id); o && o->Tag() == tag && o->ActiveInHierarchy()) return o->Ref();
    return {};
}

std::vector<ObjectRef> Scene::FindAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<ObjectRef> found;
    for (ObjectId id : order_)
        if (SceneObject* o = Resolve(id); o && o->Tag() == tag && (includeInactive || o->ActiveInHierarchy()))
            found.push_back(o->Ref());
    return found;
}

// The size is read again on each turn, so objects the visitor creates are visited too, and
// indexing survives the list growing.
void Scene::ForEachObject(FunctionRef<void(SceneObject&)> visit) const {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (SceneObject* o = Resolve(order_[i])) visit(*o);
}

void Scene::Attached(Component& component) {
    unstarted_.push_back({component.objectRef(), &component});
    const SceneObject& o = component.object();
    for (TypedList& list : lists_)
        if (list.is(component)) {
            // A component given to an older object lands out of order: with serials 4 and 9
            // listed, adding to object 6 marks the list, and VisitList sorts it later.
            list.unsorted =
                list.unsorted || (!list.entries.empty() && list.entries.back().serial > o.Serial());
            list.entries.push_back({o.Id(), o.Serial(), &component});
        }
}

// The first request for a type walks the whole scene, inactive objects included; after that
// Attached and DestroyNow keep the list current. An index is returned because lists_ may move when
// another type is added.
std::size_t Scene::ListOf(const void* key, bool (*is)(const Component&)) const {
    for (std::size_t i = 0; i < lists_.size(); ++i)
        if (lists_[i].key == key) return i;
    TypedList list{key, is, {}};
    ForEachObject([&](SceneObject& o) {
        for (const auto& c : o.Components())
            if (is(*c)) list.entries.push_back({o.Id(), o.Serial(), c.get()});
    });
    lists_.push_back(std::move(list));
    return lists_.size() - 1;
}

// Sorting waits until no walk is under way, as it would shift entries beneath an outer walk's
// index. A nested walk may therefore meet a late addition at the end.
void Scene::VisitList(std::size_t index, bool includeInactive, FunctionRef<void(Component&)> visit) const {
    TypedList& list = lists_[index];
    if (list.unsorted && visiting_ == 0) {
        // Stable: an object's components keep the order it got them in.
        StableSort(list.entries,
                   [](const TypedList::Entry& a, const TypedList::Entry& b) { return a.serial < b.serial; });
        list.unsorted = false;
    }
    ++visiting_;
    // By index and from the scene each time: the visitor may add components, and so lists.
    for (std::size_t i = 0; i < lists_[index].entries.size(); ++i) {
        // Copied, because the visitor may add a component and make the entries move.
        const TypedList::Entry e = lists_[index].entries[i];
        const SceneObject* o = Resolve(e.object);
        if (o && (includeInactive || o->ActiveInHierarchy())) visit(*e.component);
    }
    --visiting_;
}

void Scene::Invoke(const Component& owner, float delay, std::function<void()> call) {
    invokes_.push_back(
        {owner.objectRef(), &owner, clock_->time + std::max(0.0f, delay), nextSequence_++, std::move(call)});
}

void Scene::CancelInvokes(const Component& owner) {
    std::erase_if(invokes_, [&](const Timed& t) { return t.component == &owner; });
}

// A routine has already run to its first wait when it arrives, so one that is done, or empty, has
// nothing left to schedule.
void Scene::StartRoutine(const Component& owner, Routine routine) {
    if (routine.Done()) return;
    RunningRoutine r{owner.objectRef(), &owner, std::move(routine), 0, 0};
    ScheduleWake(r);
    routines_.push_back(std::move(r));
}

void Scene::StopRoutines(const Component& owner) {
    std::erase_if(routines_, [&](const RunningRoutine& r) { return r.component == &owner; });
}

void Scene::ScheduleWake(RunningRoutine& r) {
    const Time& t = *clock_;
    auto& promise = r.routine.Promise();
    r.wakeFrame = t.frameCount + 1;
    r.wakeAt = promise.wait == Routine::promise_type::Wait::Seconds ? t.time + promise.seconds : 0;
}

// Components attached by a Start step are picked up by the next pass, so StartOrder ranks only
// those within one pass. Inactive or disabled ones stay queued, as does whatever remains after the
// last pass, for the next call.
void Scene::RunStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !unstarted_.empty(); ++pass) {
        std::vector<Component*> ready;
        std::vector<std::pair<ObjectRef, Component*>> waiting;
        for (auto& [owner, component] : unstarted_) {
            if (!owner) continue;  // gone before it ever started
            if (component->started_) continue;
            if (component->IsActiveAndEnabled())
                ready.push_back(component);
            else
                waiting.emplace_back(owner, component);
        }
        // Replaced before any Start runs, so that components attached by those steps are added to
        // the new queue and not overwritten.
        unstarted_ = std::move(waiting);
        if (ready.empty()) return;
        StableSort(ready,
                   [](const Component* a, const Component* b) { return a->StartOrder() < b->StartOrder(); });
        for (Component* c : ready) {
            // An earlier start step may have destroyed, disabled or deactivated this one.
            if (c->started_) continue;
            if (!c->objectRef()) continue;
            if (!c->IsActiveAndEnabled()) {
                unstarted_.emplace_back(c->objectRef(), c);
                continue;
            }
            c->started_ = true;
            c->Start();
        }
    }
}

// The counts are taken up front, so objects and components added during the walk get no update
// until the next call. Activity is tested again before each component, since an earlier Update may
// have switched the object off.
void Scene::RunUpdates() {
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count && i < order_.size(); ++i) {
        SceneObject* o = Resolve(order_[i]);
        if (!o || !o->ActiveInHierarchy()) continue;
        const std::size_t components = o->Components().size();
        for (std::size_t k = 0; k < components && k < o->Components().size(); ++k) {
            Component* c = o->Components()[k].get();
            if (c->started_ && c->enabled && o->ActiveInHierarchy()) c->Update();
            if (Resolve(order_[i]) != o) break;
        }
    }
}

void Scene::RunTimers() {
    const double now = clock_->time;
    // Due calls leave the list before any of them runs. One that schedules another with no delay
    // therefore leaves it for the next call of RunTimers, instead of looping here.
    std::vector<Timed> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    // Equal due times fall back to the sequence number, so calls run in the order they were made.
    StableSort(due, [](const Timed& a, const Timed& b) {
        return a.due < b.due || (a.due == b.due && a.sequence < b.sequence);
    });
    for (Timed& t : due)
        if (t.owner) t.call();

    const std::uint64_t frame = clock_->frameCount;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        SceneObject* owner = r.owner.Get();
        // Only the object's activity counts: disabling the component does not end its routine.
        // Delayed calls differ, as they still run for an inactive object.
        if (!owner || !owner->ActiveInHierarchy()) {
            r.routine =
                Routine();  // its object is gone or asleep: the routine ends, as it would on a real device
            continue;
        }
        if (r.wakeFrame > frame || r.wakeAt > now) continue;
        Routine running = std::move(r.routine);
        running.Resume();  // may start routines, which may move the list
        RunningRoutine& again = routines_[i];
        again.routine = std::move(running);
        if (!again.routine.Done()) ScheduleWake(again);
    }
    // Finished routines are removed after the walk, so that indices hold during it.
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.routine.Done(); });
}

// An OnDestroy step may schedule further objects; those already due go in the next pass, and any
// left after the last pass wait for the next frame.
void Scene::EndFrame() {
    const double now = clock_->time;
    for (int pass = 0; pass < kMaxDestroyPasses && !scheduledDestroys_.empty(); ++pass) {
        std::vector<ObjectId> dueNow;
        std::vector<ObjectId> later;
        for (ObjectId id : scheduledDestroys_) {
            SceneObject* o = Resolve(id);
            if (!o) continue;
            (o->destroyAt_ <= now ? dueNow : later).push_back(id);
        }
        // Stored before the teardown, which may add to this list.
        scheduledDestroys_ = std::move(later);
        if (dueNow.empty()) break;
        DestroyNow(std::move(dueNow));
    }
}

void Scene::DestroyNow(std::vector<ObjectId> roots) {
    // Gather whole subtrees, parents before children.
    std::vector<SceneObject*> doomed;
    std::unordered_set<SceneObject*> seen;
    // The list grows as children are appended, hence the index. An object that is both a root and
    // a descendant of another is taken once.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        SceneObject* o = Resolve(roots[i]);
        if (!o || !seen.insert(o).second) continue;
        doomed.push_back(o);
        for (const ObjectRef& child : o->children_)
            roots.push_back(child.Id());
    }
    if (doomed.empty()) return;
    for (SceneObject* o : doomed)
        for (const auto& c : o->Components())
            c->OnDestroy();
    // Only a parent that survives needs its child list mended; doomed parents go along with
    // theirs.
    for (SceneObject* o : doomed) {
        if (SceneObject* parent = o->parent_.Get(); parent && !seen.count(parent))
            std::erase_if(parent->children_, [o](const ObjectRef& c) { return c.Get() == o; });
    }
    // This must come before the slots are emptied, because it finds the doomed objects by
    // resolving their ids.
    std::erase_if(order_, [&](ObjectId id) { return seen.count(Resolve(id)) > 0; });
    for (TypedList& list : lists_)
        std::erase_if(list.entries, [&](const TypedList::Entry& e) {
            SceneObject* o = Resolve(e.object);
            return !o || seen.count(o) > 0;
        });
    std::vector<ObjectId> ids;
    for (SceneObject* o : doomed)
        ids.push_back(o->Id());
    // Free the slots only now, so every handle still resolved during the teardown above.
    std::vector<std::unique_ptr<SceneObject>> dying;
    for (ObjectId id : ids) {
        Slot& slot = slots_[id.index];
        dying.push_back(std::move(slot.object));
        // Raising the generation turns every handle to the object into none. Zero is skipped on
        // wrapping, so no live object ever has generation 0.
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(id.index);
    }
    // The owners' handles resolve to none by now, which is how their calls and routines are found.
    // The objects stay in memory until dying is cleared, so whatever the routines' locals release
    // can still reach them.
    std::erase_if(invokes_, [](const Timed& t) { return !t.owner; });
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.owner; });
    dying.clear();
}

// Only roots are tested, since children share the fate of their tree. A kept object's pending
// destruction stays scheduled.
void Scene::ClearForLoad() {
    std::vector<ObjectId> doomed;
    for (ObjectId id : order_) {
        SceneObject* o = Resolve(id);
        if (!o || o->parent_) continue;
        if (!o->keepAcrossLoads_) doomed.push_back(id);
    }
    DestroyNow(std::move(doomed));
    scheduledDestroys_.erase(std::remove_if(scheduledDestroys_.begin(), scheduledDestroys_.end(),
                                            [this](ObjectId id) { return Resolve(id) == nullptr; }),
                             scheduledDestroys_.end());
}

std::optional<std::string> Scene::TakePendingLoad() {
    auto load = std::move(pendingLoad_);
    // A moved-from optional still counts as holding a value, so without the reset PendingLoad
    // would go on reporting a request.
    pendingLoad_.reset();
    return load;
}

}  // namespace vl
