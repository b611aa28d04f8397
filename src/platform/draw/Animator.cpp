/*
 * Runs a keyframed state machine and writes the current state's track values into the object and
 * its children. Update takes at most one transition, advances the state's clock, then has Apply
 * sample the tracks and push the results into transforms, colours, active flags or sprites. Start
 * enters the controller's start state and applies it at time zero, so a pose is set before any
 * time passes. Without a controller nothing is written.
 */
#include "platform/draw/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/scene/Scene.hpp"

namespace vl {

int Animator::GetInteger(const std::string& name) const {
    // A parameter that was never set reads as 0, so a "false" test on it holds.
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::Holds(const AnimatorController::Transition& t) const {
    // "*" leaves out the target state itself; otherwise a wildcard whose condition stays true
    // would re-enter it on every update and pin its time at the start.
    if (t.from == "*" ? t.to == state_ : t.from != state_) return false;
    if (t.atEnd) {
        auto s = controller->states.find(state_);
        // Compares the unwrapped time, so a looping state counts as ended after its first pass.
        if (s != controller->states.end() && stateTime_ < s->second.length) return false;
    }
    for (const auto& c : t.when) {
        int v = GetInteger(c.parameter);
        // Triggers live in their own map; every other test reads the integer, with bools stored as
        // 0 or 1.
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
    // List order is priority: the first transition that holds wins, and the break keeps it to one
    // per update.
    for (const auto& t : controller->transitions) {
        if (!Holds(t)) continue;
        // Only the transition taken uses up its triggers; others stay set until a later transition
        // takes them or they are reset.
        for (const auto& c : t.when)
            if (c.test == "trigger") triggers_.erase(c.parameter);
        Enter(t.to);
        break;
    }
    stateTime_ += scene().Clock().deltaTime * speed;
    Apply();
}

namespace {

std::vector<float> Sample(const AnimatorController::Track& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    // Times outside the keys hold the nearest end value. The search below relies on keys in
    // ascending time.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (track.property == "sprite" || track.property == "active") return a.value;  // steps, not blends
        // With keys at 0 and 0.25, t = 0.1 gives u = 0.4, so a value going from 1 to 0 reads 0.6.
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
    // Takes one name per '/' and stops with null at the first child that is not found.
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
        // A null rgb leaves the colour as it is and changes only the alpha.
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
    // With length 1, a time of 2.25 samples at 0.25. A state that does not loop runs past its last
    // key and holds it.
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
            // A single value scales both axes: [2] sets x and y to 2.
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
            // An index past the last frame keeps the sprite already shown.
            if (auto* r = target->GetComponent<SpriteRenderer>(); r && frame < track.frames.size())
                r->sprite = track.frames[frame];
        }
    }
}

}  // namespace vl
