#pragma once
#include <cstdint>
#include <vector>

#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "units/UnitBadge.hpp"

namespace vl {

class ComponentType;
class SpriteRenderer;
class UnitScript;

// The banner over a unit that shows its strength, gold while the unit is shielded. Its unit
// keeps it in place when it turns.
class PowBannerScript : public Component, public UnitBadge {
public:
    Ref<UnitScript> unit;                    // none: the unit it is a child of
    std::vector<const Sprite*> sprites;      // by strength
    std::vector<const Sprite*> goldSprites;  // by strength, while shielded
    Ref<SpriteRenderer> MyRenderer;
    std::int32_t str = 0;
    bool hasShield = false;

    void Start() override;
    void Update() override;
    void FollowFacing(Vec3 unitAt, bool facesRight) override;
    static void Describe(ComponentType& type);

private:
    void Show();
};

}  // namespace vl
