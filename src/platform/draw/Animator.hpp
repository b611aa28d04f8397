#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace vl {

struct Sprite;

// A small state machine of keyframed tracks, read from "*.anim.json":
//   {"start": "Closed",
//    "states": {"Closed": {"length": 0.25, "tracks": [{"target": "Box", "property": "scale",
//                                                      "keys": [[0, [1, 1]], [0.25, [0, 0]]]}]},
//               "Open": {"loop": true, "length": 1, "tracks": []}},
//    "transitions": [{"from": "*", "to": "Open", "when": [["IsOpen", "true"]]},
//                    {"from": "Intro", "to": "Idle", "atEnd": true}]}
// Properties: position, scale, rotation, alpha, color, active, sprite (with "sheet").
struct AnimatorController {
    struct Key {
        float time = 0;
        std::vector<float> value;
    };
    struct Track {
        std::string target;  // child path below the animator's object, "" for the object itself
        std::string property;
        std::vector<Key> keys;
        std::vector<const Sprite*> frames;  // for "sprite": keys hold frame indices
    };
    struct State {
        float length = 0;
        bool loop = false;
        std::vector<Track> tracks;
    };
    struct Condition {
        std::string parameter;
        std::string test;  // "true", "false", "trigger", "=", "!=", ">", "<"
        int value = 0;
    };
    struct Transition {
        std::string from;  // a state, or "*" for any other state
        std::string to;
        std::vector<Condition> when;
        bool atEnd = false;
    };
    std::string start;
    std::map<std::string, State> states;
    std::vector<Transition> transitions;
};

// Animation parameters (trigger, bool, integer) driving a controller.
class Animator : public Component {
public:
    const AnimatorController* controller = nullptr;
    float speed = 1;

    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetBool(const std::string& name, bool value) { ints_[name] = value ? 1 : 0; }
    bool GetBool(const std::string& name) const { return GetInteger(name) != 0; }
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    bool TriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return stateTime_; }

    void Start() override;
    void Update() override;

private:
    bool Holds(const AnimatorController::Transition& t) const;
    void Enter(const std::string& state);
    void Apply();

    std::map<std::string, int> ints_;
    std::map<std::string, bool> triggers_;
    std::string state_;
    float stateTime_ = 0;
};

}  // namespace vl
