#include "presentation/StatusUIScript.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

// A row of the figure this wide is its head or hat; narrower tops are a spear, a plume or an ear.
constexpr int kHeadWidthPixels = 6;
constexpr int kGapPixels = 2;

int WidestRun(const SpriteSheet& sheet, const Sprite& s, int row) {
    int widest = 0, run = 0;
    for (int x = 0; x < s.width; ++x) {
        const std::size_t at = static_cast<std::size_t>(s.y + row) * sheet.atlasWidth + s.x + x;
        const bool opaque = at < sheet.pixels.size() && (sheet.pixels[at] & 0xFF) != 0;
        run = opaque ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

}  // namespace

float StatusUIScript::HeadHeight(const Sprite& figure) {
    if (!figure.sheet || figure.pixelsPerUnit <= 0) return 0;
    const float belowPivot = figure.pivot.y * static_cast<float>(figure.height);
    for (int row = 0; row < figure.height; ++row)
        if (WidestRun(*figure.sheet, figure, row) >= kHeadWidthPixels)
            return (static_cast<float>(figure.height - row) - belowPivot) / figure.pixelsPerUnit;
    return 0;
}

const Sprite* StatusUIScript::SpriteFromStatus(const std::string& status) const {
    static const char* const kIconOrder[] = {"shield", "rest", "stun", "loaded", "warhorn"};
    for (std::size_t i = 0; i < std::size(kIconOrder); ++i)
        if (status == kIconOrder[i]) return i < Sprites.size() ? Sprites[i] : nullptr;
    return nullptr;
}

void StatusUIScript::Start() {
    if (!Unit) Unit = ComponentOf<UnitScript>(object().Parent());
    if (!myRenderer) myRenderer = object().GetComponent<SpriteRenderer>();
    // Until the unit has a status there is nothing to show.
    if (SpriteRenderer* r = myRenderer.Get(); r && LastStatusCount == 0) r->sprite = nullptr;
}

void StatusUIScript::Update() {
    UnitScript* u = Unit.Get();
    SpriteRenderer* r = myRenderer.Get();
    if (!u || !r) return;
    ShowStatuses(*u, *r);
    PlaceIconOverHead(*u, *r);
}

void StatusUIScript::ShowStatuses(const UnitScript& u, SpriteRenderer& r) {
    const auto& statuses = u.Statuses;
    const auto count = static_cast<std::int32_t>(statuses.size());
    if (count != LastStatusCount) {
        LastStatusCount = count;
        timer = 0;
        spIndex = 0;
        r.sprite = statuses.empty() ? nullptr : SpriteFromStatus(statuses.front());
    }
    if (LastStatusCount < 2) return;
    timer += engine().time().deltaTime;
    if (timer >= displayTime) {
        timer = 0;
        spIndex = (spIndex + 1) % LastStatusCount;
    }
    if (const Sprite* icon = SpriteFromStatus(statuses[static_cast<std::size_t>(spIndex)])) r.sprite = icon;
}

// The figure standing still is measured, so a raised arm or a fall does not make the icon jump.
const Sprite* StatusUIScript::StandingFigure(const UnitScript& u) {
    if (u.spriteSheet && u.spriteSheet->size() > 0) return u.spriteSheet->At(0);
    const SpriteRenderer* body = u.GetMyRenderer();
    return body ? body->sprite : nullptr;
}

// Centred just above the head of its figure, clear of the banner at the unit's upper left: beside
// the waist, where the unit puts it when it turns, it would hide the figure.
void StatusUIScript::PlaceIconOverHead(const UnitScript& u, SpriteRenderer& icon) {
    SceneObject& iconObject = icon.object();
    const Sprite* figure = StandingFigure(u);
    if (figure != measuredFigure) {
        measuredFigure = figure;
        headHeight = figure ? HeadHeight(*figure) : 0;
    }
    float lift = headHeight;
    if (const Sprite* shown = icon.sprite; shown && shown->pixelsPerUnit > 0)
        lift += (kGapPixels + shown->pivot.y * static_cast<float>(shown->height)) / shown->pixelsPerUnit;
    const SceneObject& body = u.object();
    const Vec3 at = body.Position();
    iconObject.SetPosition({at.x, at.y + lift * std::fabs(body.LocalScale().y), 0});
}

void StatusUIScript::Describe(ComponentType& type) {
    type.Field("Unit", &StatusUIScript::Unit)
        .Field("Sprites", &StatusUIScript::Sprites)
        .Field("myRenderer", &StatusUIScript::myRenderer)
        .Field("displayTime", &StatusUIScript::displayTime);
}

void StatusUIScript::FollowFacing(Vec3 unitAt, bool facesRight) {
    SceneObject& s = object();
    const Vec3 scale = s.LocalScale();
    s.SetPosition({unitAt.x - 0.3f, unitAt.y + 0.3f, 0});
    const float sx = std::fabs(scale.x);
    s.SetLocalScale({facesRight ? -sx : sx, scale.y, 0});
}

}  // namespace vl
