#include "units/PowerupScript.hpp"

#include <algorithm>
#include <cctype>

#include "platform/data/ComponentRegistry.hpp"
#include "platform/scene/Scene.hpp"
#include "rules/UnitClasses.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

// Whole class names only: a misspelt kind such as "night" changes nothing rather than
// turning the unit into a class that does not exist.
bool IsClassPowerup(const std::string& kind) {
    const UnitClass* row = FindUnitClass(kind);
    return row && row->fromPowerup;
}

}  // namespace

void PowerupScript::Start() {
    // The comparisons in Powerup are case-sensitive, so "Knight" has to become "knight" first.
    // Taking unsigned char matters because tolower is undefined for ordinary negative char values.
    std::transform(PowerupClass.begin(), PowerupClass.end(), PowerupClass.begin(),
                   [](unsigned char c) { return std::tolower(c); });
}

void PowerupScript::Powerup(UnitScript& unit) {
    if (IsClassPowerup(PowerupClass)) {
        unit.ChangeClass(PowerupClass);
    } else if (PowerupClass == "heal") {
        unit.Heal(PowerupLevel);
    } else if (PowerupClass == "levelup") {
        unit.LevelUp(PowerupLevel);
        // The flash is optional: without a template the level-up still applies.
        if (FlashEffect) {
            SceneObject& self = object();
            ObjectRef flash = scene().Instantiate(*FlashEffect, self.Position(), self.Parent());
            scene().Destroy(flash, 0.6f);
        }
    }
}

void PowerupScript::Describe(ComponentType& type) {
    type.Field("PowerupClass", &PowerupScript::PowerupClass)
        .Field("PowerupLevel", &PowerupScript::PowerupLevel)
        .Field("FlashEffect", &PowerupScript::FlashEffect);
}

}  // namespace vl
