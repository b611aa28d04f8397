#include "units/PowerupScript.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/data/ComponentRegistry.hpp"
#include "units/UnitScript.hpp"

namespace vl {

void PowerupScript::Start() {
    std::transform(PowerupClass.begin(), PowerupClass.end(), PowerupClass.begin(),
                   [](unsigned char c) { return std::tolower(c); });
}

void PowerupScript::Powerup(UnitScript& unit) {
    constexpr std::string_view kClasses = "knight,ranger,dragoon,civilian,berserker,inquisitor,duelist";
    if (!PowerupClass.empty() && kClasses.find(PowerupClass) != std::string_view::npos)
        unit.ChangeClass(PowerupClass);
    else if (PowerupClass == "heal")
        unit.Heal(PowerupLevel);
    else if (PowerupClass == "levelup")
        unit.LevelUp(PowerupLevel);
}

void PowerupScript::Describe(ComponentType& type) {
    type.Field("PowerupClass", &PowerupScript::PowerupClass)
        .Field("PowerupLevel", &PowerupScript::PowerupLevel)
        .Field("FlashEffect", &PowerupScript::FlashEffect);
}

}  // namespace vl
