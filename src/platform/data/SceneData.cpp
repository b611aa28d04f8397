/*
 * Turns the JSON of scenes and templates into ObjectDesc trees, in two passes. ReadObject walks
 * the tree first, copying templates in and laying the object's own keys over them, while Count
 * keeps depth and size within limits. Validate then tries the field values on throwaway
 * components, once all ids of the file are known, since a reference may name an object further
 * down. The first fault ends the read with its place in the file. Counters and ids gather over the
 * reader's life and are not reset, so each file needs a reader of its own.
 */
#include "platform/data/SceneData.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>

#include "platform/data/ComponentRegistry.hpp"
#include "platform/data/Resources.hpp"

namespace vl {

using nlohmann::json;

namespace {

// A key missing from this set makes ReadObject refuse the file, so a misspelt key is reported
// instead of ignored. A new key has to be added here as well as read there.
const std::set<std::string, std::less<>> kObjectKeys = {"name", "tag",      "id",         "active",
                                                        "keep", "pos",      "cell",       "scale",
                                                        "rot",  "template", "components", "children"};

// Whether the object's own data gives its picture a drawing order.
bool OrdersItsPicture(const json& j) {
    // Indexing a const json by a key it lacks is undefined, so contains has to come first.
    if (!j.contains("components") || !j["components"].is_array()) return false;
    for (const json& c : j["components"])
        if (c.is_object() && c.value("type", json()) == "SpriteRenderer" && c.contains("sortingOrder"))
            return true;
    return false;
}

// The context lives only for this call: the codec leaves its message in it, and the caller puts
// the place in front.
bool ReadVec3(const json& j, Vec3& out, std::string& error) {
    LoadContext ctx;
    if (!FieldCodec<Vec3>::Read(j, out, ctx)) {
        error = ctx.error;
        return false;
    }
    return true;
}

// Gathers ids at every level, those copied in from templates too, into one flat set. Validate
// therefore only learns that an id exists somewhere in the tree, not which scope holds it.
void CollectIds(const ObjectDesc& desc, std::set<std::string>& ids) {
    if (!desc.localId.empty()) ids.insert(desc.localId);
    for (const ObjectDesc& child : desc.children)
        CollectIds(child, ids);
}

// Runs only after Validate has passed the whole tree. Whoever changes a field of a copied
// component afterwards must clear the flag again, as ReadComponents and the cell placement do.
void MarkChecked(ObjectDesc& desc) {
    for (ComponentDesc& c : desc.components)
        c.checked = true;
    for (ObjectDesc& child : desc.children)
        MarkChecked(child);
}

}  // namespace

// Checks types and field names here but leaves the values to Validate. Entries already handled
// stay in `out` when a later one fails, so the caller must drop the object on false.
bool SceneDataReader::ReadComponents(const json& j, const std::string& where, ObjectDesc& out,
                                     std::string& error) {
    if (!j.is_array()) {
        error = where + ": components must be a list";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string at = where + ".components[" + std::to_string(i) + "]";
        const json& c = j[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            error = at + ": a component needs a \"type\"";
            return false;
        }
        const std::string typeName = c["type"].get<std::string>();
        const ComponentType* type = registry_.Find(typeName);
        if (!type) {
            error = at + ": unknown component type \"" + typeName + "\"";
            return false;
        }
        // With "type" taken out of the copy, each key left must be a field of the component type.
        json fields = c;
        fields.erase("type");
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (!type->FindField(it.key())) {
                error = at + ": " + typeName + " has no field \"" + it.key() + "\"";
                return false;
            }
        // A component named again on a templated object changes the template's component.
        ComponentDesc* existing = nullptr;
        // Only an object copied from a template merges by type; on a plain object two entries of
        // one type become two components. The first match wins, so two entries of one type on a
        // templated object both end up in the same component.
        if (out.opensScope)
            for (ComponentDesc& have : out.components)
                if (have.type == type) {
                    existing = &have;
                    break;
                }
        if (existing) {
            // Overwrites key by key. If the template sets fields a and b and the object names only
            // b, a keeps the template's value.
            for (auto it = fields.begin(); it != fields.end(); ++it)
                existing->fields[it.key()] = it.value();
            // From here on messages about this component point at the overriding entry, even for a
            // field that came from the template.
            existing->where = at;
            // The copied flag vouched for the old values only, so the changed component must go
            // through Validate again.
            existing->checked = false;
        } else {
            out.components.push_back({type, std::move(fields), at});
        }
    }
    return true;
}

// Adds to the running totals before testing them, and both limits are inclusive: depth 64 passes
// and 65 fails.
bool SceneDataReader::Count(const std::string& where, int depth, std::size_t objects, std::string& error) {
    deepest_ = std::max(deepest_, depth);
    objectCount_ += objects;
    if (depth > kMaxObjectDepth) {
        error = where + ": objects nest too deep (more than " + std::to_string(kMaxObjectDepth) +
                " levels, templates included)";
        return false;
    }
    if (objectCount_ > kMaxObjectsPerFile) {
        error = where + ": too many objects (more than " + std::to_string(kMaxObjectsPerFile) +
                ", templates included)";
        return false;
    }
    return true;
}

// Fills `out` in layers: defaults, then the template's copy, then the keys of `j`. On false `out`
// may be half filled and `error` says why.
bool SceneDataReader::ReadObject(const json& j, const std::string& where, ObjectDesc& out, std::string& error,
                                 int depth) {
    // Counting before going any deeper is what ends the recursion on data nested past the limit.
    if (!Count(where, depth, 1, error)) return false;
    if (!j.is_object()) {
        error = where + ": an object must be a JSON object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) {
            error = where + ": unknown key \"" + it.key() + "\"";
            return false;
        }
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            error = where + ".template: expected a resource path";
            return false;
        }
        std::string why;
        // Passing the depth on lets the template's own reader start its levels from where this
        // object sits.
        const ObjectTemplate* base = resources_.TemplateBelow(j["template"].get<std::string>(), depth, &why);
        if (!base) {
            error = where + ".template: " + why;
            return false;
        }
        // The template's objects beyond its root, at the levels they take here.
        if (!Count(where, depth + 1 + base->height, base->objectCount - 1, error)) return false;
        // Replaces the whole description, so it must come before every other write to `out`.
        out = base->root;
        out.opensScope = true;
    }
    out.where = where;
    // An absent key counts as success and leaves the field alone, which is how a template's value
    // or the default survives.
    auto text = [&](const char* key, std::string& field) {
        if (!j.contains(key)) return true;
        if (!j[key].is_string()) {
            error = where + "." + key + ": expected a string";
            return false;
        }
        field = j[key].get<std::string>();
        return true;
    };
    auto flag = [&](const char* key, bool& field) {
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) {
            error = where + "." + key + ": expected true or false";
            return false;
        }
        field = j[key].get<bool>();
        return true;
    };
    if (!text("name", out.name) || !text("tag", out.tag) || !text("id", out.localId) ||
        !flag("active", out.active) || !flag("keep", out.keepAcrossLoads))
        return false;
    // Only ids written in this file are entered, not those inside a copied template, so two copies
    // of one template don't clash.
    if (j.contains("id") && !ids_.insert(out.localId).second) {
        error = where + ".id: another object of this file has the id \"" + out.localId + "\"";
        return false;
    }
    std::string why;
    if (j.contains("pos") && !ReadVec3(j["pos"], out.position, why)) {
        error = where + ".pos: " + why;
        return false;
    }
    // Kept until the components are read, because the drawing order it carries goes into one of
    // them.
    std::optional<CellPlacement> placed;
    if (j.contains("cell")) {
        const json& cell = j["cell"];
        const bool whole =
            cell.is_array() && cell.size() == 2 && cell[0].is_number_integer() && cell[1].is_number_integer();
        if (j.contains("pos")) {
            error = where + ".cell: give \"pos\" or \"cell\", not both";
            return false;
        }
        if (!whole) {
            error = where + ".cell: expected a cell [bx, by] of whole numbers";
            return false;
        }
        if (!registry_.Placer()) {
            error = where + ".cell: nothing here is placed by board cell";
            return false;
        }
        const auto bx = cell[0].get<std::int64_t>(), by = cell[1].get<std::int64_t>();
        constexpr std::int64_t kFar = 1000;  // past any board; the placer says what it allows
        // Clamped while still 64 bits wide, since narrowing first could turn a huge number into a
        // valid cell. 5000000000 arrives at the placer as 1000.
        auto at = registry_.Placer()(static_cast<int>(std::clamp(bx, -kFar, kFar)),
                                     static_cast<int>(std::clamp(by, -kFar, kFar)));
        if (!at) {
            error = where + ".cell: " + at.error();
            return false;
        }
        placed = *at;
        out.position = placed->position;
    }
    if (j.contains("scale") && !ReadVec3(j["scale"], out.scale, why)) {
        error = where + ".scale: " + why;
        return false;
    }
    if (j.contains("rot")) {
        if (!j["rot"].is_number() || !std::isfinite(j["rot"].get<float>())) {
            error = where + ".rot: expected degrees";
            return false;
        }
        out.rotation = j["rot"].get<float>();
    }
    if (j.contains("components") && !ReadComponents(j["components"], where, out, error)) return false;
    // Comes after the components so that a renderer from the template is found too. The cell's
    // order replaces one set by the template, but not one this object gives itself. The changed
    // field has to be checked again.
    if (placed && !OrdersItsPicture(j))
        for (ComponentDesc& c : out.components)
            if (c.type && c.type->Name() == "SpriteRenderer") {
                c.fields["sortingOrder"] = placed->sortingOrder;
                c.checked = false;
            }
    if (j.contains("children")) {
        const json& children = j["children"];
        if (!children.is_array()) {
            error = where + ".children: expected a list";
            return false;
        }
        // Limits the list written here; children copied from the template are not part of this
        // count.
        if (children.size() > kMaxChildren) {
            error = where + ".children: more than " + std::to_string(kMaxChildren) + " children";
            return false;
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            ObjectDesc child;
            if (!ReadObject(children[i], where + ".children[" + std::to_string(i) + "]", child, error,
                            depth + 1))
                return false;
            // Appended after any children the template brought, so an object can add to them but
            // not replace them.
            out.children.push_back(std::move(child));
        }
    }
    return true;
}

// Takes all roots at once so that one root may refer to an id under another. Stops at the first
// bad value.
bool SceneDataReader::Validate(const std::vector<const ObjectDesc*>& roots, std::string& error) {
    std::set<std::string> ids;
    for (const ObjectDesc* root : roots)
        CollectIds(*root, ids);
    LoadContext ctx;
    ctx.resources = &resources_;
    ctx.validateOnly = true;
    // Answers whether an id exists without handing out an object, as none have been created yet.
    ctx.hasId = [&ids](const std::string& id) { return ids.count(id) > 0; };
    // A std::function rather than auto, because the lambda calls itself by name to go down the
    // children.
    std::function<bool(const ObjectDesc&)> check = [&](const ObjectDesc& desc) {
        for (const ComponentDesc& c : desc.components) {
            // A template's references stay within it, so what it passed alone it passes here.
            if (c.checked) continue;
            // Values are read into a component that is thrown away, so the check leaves the
            // description unchanged.
            auto scratch = c.type->Create();
            for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
                ctx.error.clear();
                if (!(*c.type->FindField(it.key()))(*scratch, it.value(), ctx)) {
                    error = c.where + "." + it.key() + ": " + ctx.error;
                    return false;
                }
            }
        }
        for (const ObjectDesc& child : desc.children)
            if (!check(child)) return false;
        return true;
    };
    for (const ObjectDesc* root : roots)
        if (!check(*root)) return false;
    return true;
}

Expected<SceneDesc> SceneDataReader::ReadScene(const json& data, const std::string& file) {
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
        return Expected<SceneDesc>::Fail(file + ": a scene needs an \"objects\" list");
    SceneDesc scene;
    scene.file = file;
    if (data.contains("name") && data["name"].is_string()) scene.name = data["name"].get<std::string>();
    std::string error;
    const json& objects = data["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        ObjectDesc desc;
        if (!ReadObject(objects[i], file + ": objects[" + std::to_string(i) + "]", desc, error, baseDepth_))
            return Expected<SceneDesc>::Fail(error);
        scene.objects.push_back(std::move(desc));
    }
    // Pointers are taken only once the list is complete, as growing the vector would move the
    // objects.
    std::vector<const ObjectDesc*> roots;
    for (const ObjectDesc& o : scene.objects)
        roots.push_back(&o);
    if (!Validate(roots, error)) return Expected<SceneDesc>::Fail(error);
    return scene;
}

// Order matters at the end: components are marked only after Validate passes. The scope flag is
// set last because ReadComponents reads it, and set earlier it would merge repeated components of
// a plain root.
Expected<ObjectDesc> SceneDataReader::ReadTemplate(const json& data, const std::string& file) {
    ObjectDesc desc;
    std::string error;
    if (!ReadObject(data, file + ": root", desc, error, baseDepth_)) return Expected<ObjectDesc>::Fail(error);
    if (!Validate({&desc}, error)) return Expected<ObjectDesc>::Fail(error);
    MarkChecked(desc);
    desc.opensScope = true;
    return desc;
}

}  // namespace vl
