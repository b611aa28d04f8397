/*
 * Keeps a unit's strength banner showing the right picture in the right spot. Start finds the unit
 * and the renderer, Update compares the unit with the remembered strength and shield state and
 * calls Show on a change, and FollowFacing places and mirrors the banner.
 */
#include "presentation/PowBannerScript.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/SceneObject.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

// An index outside the set gives null, so a strength without a picture leaves the banner blank.
const Sprite* Pick(const std::vector<const Sprite*>& set, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= set.size()) return nullptr;
    return set[static_cast<std::size_t>(index)];
}

bool Shielded(const UnitScript& u) {
    return u.HasStatus("shield") || u.HasStatus("permashield");
}

}  // namespace

void PowBannerScript::Start() {
    if (!unit) unit = ComponentOf<UnitScript>(object().Parent());
    MyRenderer = object().GetComponent<SpriteRenderer>();
    UnitScript* u = unit.Get();
    if (!u) return;
    str = u->Str;
    // The plain picture is right even for a shielded unit: hasShield starts false, so the first
    // Update sees the difference and turns the banner gold.
    if (SpriteRenderer* r = MyRenderer.Get()) r->sprite = Pick(sprites, str);
}

void PowBannerScript::Update() {
    UnitScript* u = unit.Get();
    if (!u) return;
    if (u->Str != str) {
        str = u->Str;
        Show();
    }
    // Show reads str and hasShield, so both are updated before it is called.
    if (Shielded(*u) != hasShield) {
        hasShield = !hasShield;
        Show();
    }
    const Vec3 at = u->object().Position();
    object().SetPosition({at.x - 0.3f, at.y + 0.7f, 0});
}

void PowBannerScript::Show() {
    if (SpriteRenderer* r = MyRenderer.Get()) r->sprite = Pick(hasShield ? goldSprites : sprites, str);
}

void PowBannerScript::Describe(ComponentType& type) {
    type.Field("unit", &PowBannerScript::unit)
        .Field("sprites", &PowBannerScript::sprites)
        .Field("goldSprites", &PowBannerScript::goldSprites);
}

void PowBannerScript::FollowFacing(Vec3 unitAt, bool facesRight) {
    SceneObject& b = object();
    // The offset has to match the one in Update, or the banner would jump on a turn.
    b.SetPosition({unitAt.x - 0.3f, unitAt.y + 0.7f, 0});
    b.SetLocalScale(facesRight ? Vec3{-1, 1, 0} : Vec3{1, 1, 0});
}

}  // namespace vl
