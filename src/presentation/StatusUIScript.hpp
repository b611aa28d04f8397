#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "units/UnitBadge.hpp"

namespace vl {

class ComponentType;
class SpriteRenderer;
class UnitScript;

// The status icon over a unit's head: with two or more statuses it shows each in turn. Its unit
// keeps it the right way round when it turns.
class StatusUIScript : public Component, public UnitBadge {
public:
    Ref<UnitScript> Unit;                // none: the unit it is a child of
    std::vector<const Sprite*> Sprites;  // "shield", "rest", "stun", "loaded", "warhorn"
    Ref<SpriteRenderer> myRenderer;      // none: its own sprite
    std::int32_t LastStatusCount = 0;
    float timer = 0;
    float displayTime = 1.5f;
    std::int32_t spIndex = 0;

    // The icon of a status, or none (a permanent shield has none: the gold banner shows it).
    const Sprite* SpriteFromStatus(const std::string& status) const;

    // How far above its feet a figure's head reaches, in world units.
    static float HeadHeight(const Sprite& figure);

    void Start() override;
    void Update() override;
    void FollowFacing(Vec3 unitAt, bool facesRight) override;
    static void Describe(ComponentType& type);

private:
    void ShowStatuses(const UnitScript& u, SpriteRenderer& r);
    static const Sprite* StandingFigure(const UnitScript& u);
    void PlaceIconOverHead(const UnitScript& u, SpriteRenderer& icon);

    const Sprite* measuredFigure = nullptr;
    float headHeight = 0;
};

}  // namespace vl
