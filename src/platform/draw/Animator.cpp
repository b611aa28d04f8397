#include "platform/draw/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"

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
        tr.from = t.value("from", std::string("*"));
        if (tr.from != "*" && !c.states.count(tr.from))
            return fail(at + ".from", "must name a state or \"*\"");
        tr.atEnd = t.value("atEnd", false);
        for (const json& w : t.value("when", json::array())) {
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

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    if (t.from == "*" ? t.to == state_ : t.from != state_) return false;
    if (t.atEnd) {
        auto s = controller->states.find(state_);
        if (s != controller->states.end() && stateTime_ < s->second.length) return false;
    }
    for (const auto& c : t.when) {
        int v = GetInteger(c.parameter);
        bool ok = c.test == "true"      ? v != 0
                  : c.test == "false"   ? v == 0
                  : c.test == "trigger" ? TriggerSet(c.parameter)
                  : c.test == "="       ? v == c.value
                  : c.test == "!="      ? v != c.value
                  : c.test == ">"       ? v > c.value
                                        : v < c.value;
        if (!ok) return false;
    }
    return true;
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
}

void Animator::Start() {
    if (controller) Enter(controller->start);
    Apply();
}

void Animator::Update() {
    if (!controller) return;
    for (const auto& t : controller->transitions) {
        if (!Holds(t)) continue;
        for (const auto& c : t.when)
            if (c.test == "trigger") triggers_.erase(c.parameter);
        Enter(t.to);
        break;
    }
    stateTime_ += engine().time().deltaTime * speed;
    Apply();
}

namespace {

std::vector<float> Sample(const AnimatorController::Track& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (track.property == "sprite" || track.property == "active") return a.value;  // steps, not blends
        float u = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
        std::vector<float> v(a.value.size());
        for (std::size_t k = 0; k < v.size(); ++k)
            v[k] = a.value[k] + ((k < b.value.size() ? b.value[k] : a.value[k]) - a.value[k]) * u;
        return v;
    }
    return keys.back().value;
}

SceneObject* FindPath(SceneObject& root, const std::string& path) {
    SceneObject* at = &root;
    std::size_t start = 0;
    while (at && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        at = at->FindChild(path.substr(start, end - start)).Get();
        start = end + 1;
    }
    return at;
}

void SetAlpha(SceneObject& o, float a, const float* rgb) {
    auto apply = [&](Color& c) {
        if (rgb) c = {rgb[0], rgb[1], rgb[2], c.a};
        c.a = a;
    };
    if (auto* s = o.GetComponent<SpriteRenderer>()) apply(s->color);
    if (auto* i = o.GetComponent<UiImage>()) apply(i->color);
    if (auto* t = o.GetComponent<UiText>()) apply(t->color);
}

}  // namespace

void Animator::Apply() {
    if (!controller) return;
    auto s = controller->states.find(state_);
    if (s == controller->states.end()) return;
    const auto& state = s->second;
    float t = stateTime_;
    if (state.loop && state.length > 0) t = std::fmod(t, state.length);
    for (const auto& track : state.tracks) {
        SceneObject* target = track.target.empty() ? &object() : FindPath(object(), track.target);
        if (!target) continue;
        std::vector<float> v = Sample(track, t);
        if (v.empty()) continue;
        auto at = [&](std::size_t i, float fallback) { return i < v.size() ? v[i] : fallback; };
        if (track.property == "position") {
            Vec3 p = target->LocalPosition();
            target->SetLocalPosition({at(0, p.x), at(1, p.y), p.z});
        } else if (track.property == "scale") {
            Vec3 sc = target->LocalScale();
            target->SetLocalScale({at(0, sc.x), at(1, at(0, sc.y)), sc.z});
        } else if (track.property == "rotation") {
            target->SetLocalRotation(v[0]);
        } else if (track.property == "alpha") {
            SetAlpha(*target, v[0], nullptr);
        } else if (track.property == "color") {
            float rgb[3] = {at(0, 1), at(1, 1), at(2, 1)};
            SetAlpha(*target, at(3, 1), rgb);
        } else if (track.property == "active") {
            if (target != &object()) target->SetActive(v[0] != 0);
        } else if (track.property == "sprite") {
            auto frame = static_cast<std::size_t>(std::max(0.0f, v[0]));
            if (auto* r = target->GetComponent<SpriteRenderer>(); r && frame < track.frames.size())
                r->sprite = track.frames[frame];
        }
    }
}

void Animator::Describe(ComponentType& type) {
    type.Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}

}  // namespace vl
