#pragma once
#include <nlohmann/json.hpp>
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
};

// A scene loaded by name: its root objects in order.
struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> objects;
};

// Reads scene and template files. Every fault is reported with the file and the place in it.
class SceneDataReader {
public:
    SceneDataReader(Resources& resources, const ComponentRegistry& registry)
        : resources_(resources), registry_(registry) {}

    Expected<SceneDesc> ReadScene(const nlohmann::json& data, const std::string& file);
    Expected<ObjectDesc> ReadTemplate(const nlohmann::json& data, const std::string& file);

private:
    bool ReadObject(const nlohmann::json& j, const std::string& where, ObjectDesc& out, std::string& error,
                    int depth = 0);
    bool ReadComponents(const nlohmann::json& j, const std::string& where, ObjectDesc& out,
                        std::string& error);
    bool Validate(const std::vector<const ObjectDesc*>& roots, std::string& error);

    Resources& resources_;
    const ComponentRegistry& registry_;
};

// Parses JSON text; a syntax error names the line and column.
Expected<nlohmann::json> ParseJsonText(const std::string& text, const std::string& file);

}  // namespace vl
