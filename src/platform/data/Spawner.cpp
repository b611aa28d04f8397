// Copies scene data into the running scene: objects, components, field values and the
// references between them.
#include <deque>
#include <unordered_map>

#include "platform/core/Log.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/Resources.hpp"
#include "platform/data/SceneData.hpp"
#include "platform/data/Spawner.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

namespace {

// Lookup goes from the innermost scope outwards, so an id inside a template hides the same id in
// the scene around it. An id found nowhere gives an empty reference.
struct IdScope {
    IdScope* outer = nullptr;
    std::unordered_map<std::string, ObjectRef> ids;
    ObjectRef Find(const std::string& id) const {
        for (const IdScope* s = this; s; s = s->outer)
            if (auto it = s->ids.find(id); it != s->ids.end()) return it->second;
        return {};
    }
};

// Remembers the scope the reference was written in, since the same id can mean another object in
// each copy of a template.
struct PendingRef {
    IdScope* scope;
    std::string id;
    DeferredRef assign;
};

// Works in two phases. Spawn builds the tree and queues references by id; Finish, called once
// after the last Spawn, fills them in and only then wakes the components.
class Spawner {
public:
    explicit Spawner(Scene& scene) : scene_(scene) {}

    ObjectRef Spawn(const ObjectDesc& desc, ObjectRef parent, IdScope* outer) {
        // Without an outer scope a new one is opened even for a plain object, so `scope` is never
        // null below.
        IdScope* scope = (desc.opensScope || !outer) ? NewScope(outer) : outer;
        ObjectRef ref = scene_.CreateObject(desc.name, parent);
        SceneObject& o = *ref;
        o.SetTag(desc.tag);
        o.SetActive(desc.active);
        o.SetLocalPosition(desc.position);
        o.SetLocalScale(desc.scale);
        o.SetLocalRotation(desc.rotation);
        if (!desc.localId.empty()) scope->ids[desc.localId] = ref;
        // The id a scene gives a templated object names it in the scene too, not only inside it.
        if (!desc.localId.empty() && scope != outer && outer) outer->ids[desc.localId] = ref;
        created_.push_back(ref);
        for (const ComponentDesc& c : desc.components) {
            std::unique_ptr<Component> component = c.type->Create();
            Component& attached = AttachWithoutAwake(o, std::move(component));
            LoadContext ctx;
            ctx.resources = &scene_.Service<Resources>();
            // The id may belong to an object not created yet, so the assignment waits in the
            // queue.
            ctx.defer = [this, scope](const std::string& id, DeferredRef assign) {
                pending_.push_back({scope, id, assign});
            };
            for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
                ctx.error.clear();
                // A bad value is logged and the remaining fields are still read, so the object is
                // spawned all the same.
                if (!(*c.type->FindField(it.key()))(attached, it.value(), ctx))
                    scene_.Service<Log>().Write("Data error: " + c.where + "." + it.key() + ": " + ctx.error);
            }
        }
        // Children get the inner scope: their ids stay inside the template's copy, and only its
        // root's id is also entered outside.
        for (const ObjectDesc& child : desc.children)
            Spawn(child, ref, scope);
        return ref;
    }

    IdScope* NewScope(IdScope* outer) {
        scopes_.push_back({outer, {}});
        return &scopes_.back();
    }

    void Finish() {
        // All references are set before the first Awake, which may therefore use them whatever the
        // order of objects in the data.
        for (PendingRef& p : pending_)
            p.assign(p.scope->Find(p.id));
        // An earlier Awake may have destroyed an object or added components, so each reference is
        // resolved anew and the size is read on every turn.
        for (const ObjectRef& ref : created_)
            if (SceneObject* o = ref.Get())
                for (std::size_t i = 0; i < o->Components().size(); ++i)
                    AwakeOnce(*o->Components()[i]);
    }

private:
    static Component& AttachWithoutAwake(SceneObject& o, std::unique_ptr<Component> c);
    static void AwakeOnce(Component& c);

    Scene& scene_;
    // A deque keeps its elements in place as it grows at the end; PendingRef and nested scopes
    // hold pointers into it.
    std::deque<IdScope> scopes_;
    std::vector<PendingRef> pending_;
    std::vector<ObjectRef> created_;
};

}  // namespace

// The spawner builds objects before their components may wake, which SceneObject allows its friends.
struct SpawnAccess {
    // The owner is set before the scene hears of the component, and the reference stays good
    // because moving the unique_ptr does not move the component.
    static Component& Attach(SceneObject& o, std::unique_ptr<Component> c) {
        Component& ref = *c;
        ref.object_ = &o;
        o.components_.push_back(std::move(c));
        o.scene().Attached(ref);
        return ref;
    }
    static void Awake(Component& c) {
        if (c.awoken_) return;
        // Set before the call, so a component reached again from within its own Awake is not woken
        // twice.
        c.awoken_ = true;
        c.Awake();
    }
};

Component& Spawner::AttachWithoutAwake(SceneObject& o, std::unique_ptr<Component> c) {
    return SpawnAccess::Attach(o, std::move(c));
}
void Spawner::AwakeOnce(Component& c) {
    SpawnAccess::Awake(c);
}

// Rotation and position of the template's root give way to the arguments, while its scale stays.
// Both are set before Finish so that Awake sees the final placement.
ObjectRef Scene::Instantiate(const ObjectTemplate& objectTemplate, Vec3 position, ObjectRef parent) {
    Spawner spawner(*this);
    ObjectRef root = spawner.Spawn(objectTemplate.root, parent, nullptr);
    root->SetLocalRotation(0);
    root->SetPosition(position);
    spawner.Finish();
    return root;
}

void SpawnScene(Scene& scene, const SceneDesc& desc) {
    Spawner spawner(scene);
    std::vector<ObjectRef> roots;
    // One scope shared by all root objects lets them refer to each other by id.
    IdScope* sceneScope = spawner.NewScope(nullptr);
    for (const ObjectDesc& object : desc.objects)
        roots.push_back(spawner.Spawn(object, {}, sceneScope));
    spawner.Finish();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (desc.objects[i].keepAcrossLoads) scene.KeepAcrossLoads(roots[i]);
}

}  // namespace vl
