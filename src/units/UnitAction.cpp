#include "units/UnitAction.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "units/ActMove.hpp"
#include "units/ActUpdateBoardPos.hpp"

namespace vl {

void UnitAction::Begin(UnitScript& actor, TileScript& target) {
    std::vector<std::unique_ptr<uAct>> steps;
    if (!target.Occupant && target.IsWalkable) {
        steps.push_back(std::make_unique<ActMove>(actor, target.object().Position().xy(), 3.0f));
        steps.push_back(std::make_unique<ActUpdateBoardPos>(actor, Board));
    }
    BeginActs(std::move(steps));
}

void UnitAction::MakeHealingSparkle(Vec2) {}

void UnitAction::Describe(ComponentType& type) {
    type.Field("Board", &UnitAction::Board);
}

}  // namespace vl
