#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Expected.hpp"
#include "platform/core/Math.hpp"

namespace vl {

class ComponentType;
class ComponentRegistry;
class Resources;

// One component as scene data describes it: its type and the values of its public fields.
struct ComponentDesc {
    const ComponentType* type = nullptr;
    nlohmann::json fields = nlohmann::json::object();
    std::string where;  // file and place, for messages
    // Checked with its template and unchanged since: a file copying the template need not check it again.
    bool checked = false;
};

// One object as scene data describes it, with its children. An object copied from a
// template opens a scope of its own for local ids.
struct ObjectDesc {
    std::string name = "Object";
    std::string tag = "Untagged";
    std::string localId;
    bool active = true;
    bool keepAcrossLoads = false;
    Vec3 position;
    Vec3 scale{1, 1, 1};
    float rotation = 0;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    bool opensScope = false;
    std::string where;
};

// An object template loaded by resource path ("Prefabs/Units/Missile").
struct ObjectTemplate {
    std::string path;
    ObjectDesc root;
    int height = 0;  // levels below the root, counting the templates it copies
    std::size_t objectCount = 1;
};

// A scene loaded by name: its root objects in order.
struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> objects;
};

// Limits far past any real scene, so that faulty data can neither exhaust the stack nor memory.
// The depth counts each template an object is copied from as a level of its own.
constexpr int kMaxObjectDepth = 64;
constexpr std::size_t kMaxObjectsPerFile = 20000;
constexpr std::size_t kMaxChildren = 5000;

// Reads scene and template files. Every fault is reported with the file and the place in it.
class SceneDataReader {
public:
    // `depth` is the level the file's root sits at: a template read for another file starts
    // below the object that names it.
    SceneDataReader(Resources& resources, const ComponentRegistry& registry, int depth = 0)
        : resources_(resources), registry_(registry), baseDepth_(depth), deepest_(depth) {}

    Expected<SceneDesc> ReadScene(const nlohmann::json& data, const std::string& file);
    Expected<ObjectDesc> ReadTemplate(const nlohmann::json& data, const std::string& file);
    // Of the last file read: levels below its root, and its objects with those of its templates.
    int Height() const { return deepest_ - baseDepth_; }
    std::size_t ObjectCount() const { return objectCount_; }

private:
    bool Count(const std::string& where, int depth, std::size_t objects, std::string& error);
    bool ReadObject(const nlohmann::json& j, const std::string& where, ObjectDesc& out, std::string& error,
                    int depth = 0);
    bool ReadComponents(const nlohmann::json& j, const std::string& where, ObjectDesc& out,
                        std::string& error);
    bool Validate(const std::vector<const ObjectDesc*>& roots, std::string& error);

    Resources& resources_;
    const ComponentRegistry& registry_;
    int baseDepth_;
    int deepest_;
    std::size_t objectCount_ = 0;
    std::set<std::string, std::less<>> ids_;
};

}  // namespace vl
