#include "units/UnitScript.hpp"

#include <algorithm>

#include "platform/ComponentRegistry.hpp"

namespace vl {

TileScript* UnitScript::AISelectTile(SimpleBoard&) { return nullptr; }

void UnitScript::ResolveEffects() { std::erase(Statuses, std::string("stun")); }

bool UnitScript::HasStatus(const std::string& status) const {
    return std::find(Statuses.begin(), Statuses.end(), status) != Statuses.end();
}

void UnitScript::Describe(ComponentType& type) {
    type.Field("Team", &UnitScript::Team)
        .Field("unitClass", &UnitScript::unitClass)
        .Field("Str", &UnitScript::Str)
        .Field("MaxStr", &UnitScript::MaxStr);
}

}  // namespace vl
