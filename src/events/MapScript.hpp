#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/data/FieldCodec.hpp"
#include "platform/data/SceneData.hpp"
#include "platform/scene/Component.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

class ComponentType;

// A story map's script as a person writes it: triggers on board cells, each with its steps in
// order, dialogue inline. Read and checked with the scene, so a fault stops the map from
// loading; when the scene wakes, the script becomes trigger objects with their effects.
//
//   {"type": "MapScript", "triggers": [
//     {"at": [3, 3], "by": "Queen", "do": [
//       {"say": "Captain Rowan", "speaker": "trigger", "lines": ["Halt!", "Who goes there?"]},
//       {"spawn": "Prefabs/Units/Thug", "from": [3, 7], "to": [3, 5], "power": 2},
//       {"win": true}]}]}
//
// The verbs, their options and their defaults are listed with MapScript.cpp's table and in
// the README.
struct ScriptValue {
    std::int32_t whole = 0;
    float number = 0;
    bool flag = false;
    std::string text;  // words, names, and the ids of objects
    Cell cell;
    bool isCell = false;  // a value that names either an object or a cell
    std::vector<Cell> cells;
    Vec2 point;
    const ObjectTemplate* objectTemplate = nullptr;
    const Sprite* sprite = nullptr;
    ObjectRef object;
    std::vector<std::string> lines;
};

struct ScriptStep {
    std::string verb;
    std::map<std::string, ScriptValue> values;  // the verb's own value is under its name
};

struct ScriptTrigger {
    std::string name;
    Cell at;
    std::string by = "Queen";
    std::int32_t rosterBelow = 100;
    std::int32_t rosterAbove = 0;
    std::int32_t afterTurn = 0;     // above 0: fires after that directed turn instead of on its cell
    const Sprite* flood = nullptr;  // set: a trigger that floods its tile instead
    bool floods = false;
    std::vector<ScriptStep> steps;
};

template <>
struct FieldCodec<ScriptTrigger> {
    static bool Read(const nlohmann::json& j, ScriptTrigger& out, LoadContext& ctx);
};

class MapScript : public Component {
public:
    std::vector<ScriptTrigger> triggers;

    // Builds the trigger objects, once every object of the scene exists.
    void Awake() override;
    static void Describe(ComponentType& type);

    // The verbs a step may use, for messages and the README.
    static std::vector<std::string> Verbs();
};

}  // namespace vl
