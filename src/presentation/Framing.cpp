#include "presentation/Framing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/Camera.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/ArrowScript.hpp"

namespace vl {

namespace {

constexpr float kTolerance = 1;

// The screen rectangle every sprite on show of the object and its children covers; false if none.
bool ShownBounds(const SceneObject& o, const Camera& camera, Rect& out) {
    DrawList list;
    for (const SpriteRenderer* r : o.GetComponentsInChildren<SpriteRenderer>())
        if (r->enabled && r->sprite && r->object().ActiveInHierarchy() && r->color.a > 0)
            AddWorldSprite(list, *r->sprite, r->object().WorldMatrix(), camera, r->color, false);
    if (list.items.empty()) return false;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawItem& item : list.items) {
        x0 = std::min(x0, item.dest.x);
        y0 = std::min(y0, item.dest.y);
        x1 = std::max(x1, item.dest.x + item.dest.width);
        y1 = std::max(y1, item.dest.y + item.dest.height);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x + kTolerance < b.x + b.width && b.x + kTolerance < a.x + a.width && a.y + kTolerance < b.y + b.height &&
           b.y + kTolerance < a.y + a.height;
}

std::string NameOf(const SceneObject& o) {
    const Vec2 p = o.Position().xy();
    // Board from world: bx = x - 2y, by = x + 2y.
    const int bx = static_cast<int>(std::lround(p.x - 2 * p.y)), by = static_cast<int>(std::lround(p.x + 2 * p.y));
    return o.Tag() + " " + o.Name() + " (" + std::to_string(bx) + "," + std::to_string(by) + ")";
}

}  // namespace

std::vector<FramingFault> CheckFraming(const Scene& scene) {
    std::vector<FramingFault> faults;
    const Camera* camera = Camera::Main(scene);
    if (!camera) return faults;
    const Screen& screen = scene.Service<const Screen>();
    const Rect view{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    struct Button {
        std::string name;
        Rect rect;
    };
    std::vector<Button> buttons;
    for (const UiButton* b : scene.FindObjectsOfType<UiButton>())
        if (b->enabled && b->object().ActiveInHierarchy())
            if (const auto* r = b->object().GetComponent<UiRect>()) buttons.push_back({b->object().Name(), r->ScreenRect()});
    auto look = [&](const SceneObject& o, const std::string& name) {
        Rect shown;
        if (!ShownBounds(o, *camera, shown)) return;
        if (shown.x < view.x - kTolerance || shown.y < view.y - kTolerance ||
            shown.x + shown.width > view.width + kTolerance || shown.y + shown.height > view.height + kTolerance)
            faults.push_back({name, "leaves the view"});
        for (const Button& b : buttons)
            if (Overlap(shown, b.rect)) faults.push_back({name, "is under " + b.name});
    };
    static constexpr const char* kPieceTags[] = {"PlayerUnit", "EnemyUnit", "NeutralUnit", "Queen"};
    scene.ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        for (const char* tag : kPieceTags)
            if (o.Tag() == tag) look(o, NameOf(o));
    });
    for (const ArrowScript* arrow : scene.FindObjectsOfType<ArrowScript>())
        if (arrow->object().ActiveInHierarchy()) look(arrow->object(), "the turn arrow");
    return faults;
}

}  // namespace vl
