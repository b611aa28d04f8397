#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class SpriteRenderer;
class UnitScript;

// The status icon beside a unit: with two or more statuses it shows each in turn. Its unit
// keeps it in place when it turns.
class StatusUIScript : public Component {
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

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);
};

}  // namespace vl
