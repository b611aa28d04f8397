#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"

namespace vl {

class ComponentType;
struct ObjectTemplate;
class UnitScript;

// A powerup lying on a tile, used once by the unit that steps onto it: a class change,
// a heal or a level-up (with its flash).
class PowerupScript : public Component {
public:
    std::string PowerupClass;
    std::int32_t PowerupLevel = 1;
    const ObjectTemplate* FlashEffect = nullptr;

    void Start() override;
    void Powerup(UnitScript& unit);
    static void Describe(ComponentType& type);
};

}  // namespace vl
