#include "platform/data/AnimationData.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/data/Resources.hpp"

namespace vl {

using nlohmann::json;

namespace {

// A number that stays a finite float: 1e39 would become infinity and poison every frame it plays.
bool FiniteFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

Expected<AnimatorController> ReadAnimatorController(const json& data, const std::string& file,
                                                    Resources* resources) {
    auto fail = [&](const std::string& where, const std::string& why) {
        return Expected<AnimatorController>::Fail(file + ": " + where + ": " + why);
    };
    if (!data.is_object() || !data.contains("states") || !data["states"].is_object())
        return fail("root", "an animation needs \"states\"");
    AnimatorController c;
    for (auto it = data["states"].begin(); it != data["states"].end(); ++it) {
        const std::string at = "states." + it.key();
        const json& s = it.value();
        if (!s.is_object()) return fail(at, "a state must be an object");
        AnimatorController::State state;
        if (s.contains("length")) {
            if (!FiniteFloat(s["length"], state.length) || state.length < 0)
                return fail(at + ".length", "expected seconds");
        }
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) return fail(at + ".loop", "expected true or false");
            state.loop = s["loop"].get<bool>();
        }
        const json tracks = s.value("tracks", json::array());
        if (!tracks.is_array()) return fail(at + ".tracks", "expected a list");
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const std::string tat = at + ".tracks[" + std::to_string(i) + "]";
            const json& t = tracks[i];
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string() ||
                !t.contains("keys") || !t["keys"].is_array())
                return fail(tat, "a track needs a property and keys");
            AnimatorController::Track track;
            track.property = t["property"].get<std::string>();
            static const char* kProperties[] = {"position", "scale",  "rotation", "alpha",
                                                "color",    "active", "sprite"};
            if (std::find(std::begin(kProperties), std::end(kProperties), track.property) ==
                std::end(kProperties))
                return fail(tat + ".property", "unknown property \"" + track.property + "\"");
            if (t.contains("target")) {
                if (!t["target"].is_string()) return fail(tat + ".target", "expected a child path");
                track.target = t["target"].get<std::string>();
            }
            for (const json& k : t["keys"]) {
                AnimatorController::Key key;
                float one = 0;
                if (!k.is_array() || k.size() != 2 || !FiniteFloat(k[0], key.time))
                    return fail(tat + ".keys", "a key is [time, value]");
                if (FiniteFloat(k[1], one))
                    key.value = {one};
                else if (k[1].is_number())
                    return fail(tat + ".keys", "values must be finite numbers");
                else if (k[1].is_boolean())
                    key.value = {k[1].get<bool>() ? 1.0f : 0.0f};
                else if (k[1].is_array()) {
                    for (const json& v : k[1]) {
                        if (!FiniteFloat(v, one)) return fail(tat + ".keys", "values must be finite numbers");
                        key.value.push_back(one);
                    }
                } else {
                    return fail(tat + ".keys", "values must be numbers");
                }
                track.keys.push_back(std::move(key));
            }
            if (track.property == "sprite") {
                if (!t.contains("sheet") || !t["sheet"].is_string())
                    return fail(tat, "a sprite track needs a \"sheet\"");
                if (resources) {
                    std::string why;
                    const SpriteSheet* sheet = resources->Sheet(t["sheet"].get<std::string>(), &why);
                    if (!sheet) return fail(tat + ".sheet", why);
                    for (const Sprite& sp : sheet->sprites)
                        track.frames.push_back(&sp);
                }
            }
            std::stable_sort(track.keys.begin(), track.keys.end(),
                             [](auto& a, auto& b) { return a.time < b.time; });
            state.tracks.push_back(std::move(track));
        }
        c.states[it.key()] = std::move(state);
    }
    if (data.contains("start")) {
        if (!data["start"].is_string() || !c.states.count(data["start"].get<std::string>()))
            return fail("start", "must name a state");
        c.start = data["start"].get<std::string>();
    } else if (!c.states.empty()) {
        c.start = c.states.begin()->first;
    }
    const json transitions = data.value("transitions", json::array());
    if (!transitions.is_array()) return fail("transitions", "expected a list");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const std::string at = "transitions[" + std::to_string(i) + "]";
        const json& t = transitions[i];
        if (!t.is_object() || !t.contains("to") || !t["to"].is_string() ||
            !c.states.count(t["to"].get<std::string>()))
            return fail(at + ".to", "must name a state");
        AnimatorController::Transition tr;
        tr.to = t["to"].get<std::string>();
        tr.from = "*";
        if (t.contains("from")) {
            if (!t["from"].is_string()) return fail(at + ".from", "must name a state or \"*\"");
            tr.from = t["from"].get<std::string>();
        }
        if (tr.from != "*" && !c.states.count(tr.from))
            return fail(at + ".from", "must name a state or \"*\"");
        if (t.contains("atEnd")) {
            if (!t["atEnd"].is_boolean()) return fail(at + ".atEnd", "expected true or false");
            tr.atEnd = t["atEnd"].get<bool>();
        }
        const json when = t.value("when", json::array());
        if (!when.is_array()) return fail(at + ".when", "expected a list of conditions");
        for (const json& w : when) {
            if (!w.is_array() || w.size() < 2 || !w[0].is_string() || !w[1].is_string())
                return fail(at + ".when", "a condition is [parameter, test] or [parameter, test, number]");
            AnimatorController::Condition cond{w[0].get<std::string>(), w[1].get<std::string>(), 0};
            static const char* kTests[] = {"true", "false", "trigger", "=", "!=", ">", "<"};
            if (std::find(std::begin(kTests), std::end(kTests), cond.test) == std::end(kTests))
                return fail(at + ".when", "unknown test \"" + cond.test + "\"");
            if (w.size() > 2) {
                if (!w[2].is_number_integer())
                    return fail(at + ".when", "expected a whole number to compare with");
                cond.value = w[2].get<int>();
            }
            tr.when.push_back(std::move(cond));
        }
        c.transitions.push_back(std::move(tr));
    }
    return c;
}

}  // namespace vl
