#include "units/UnitAction.hpp"

#include "platform/ComponentRegistry.hpp"
#include "platform/Engine.hpp"

namespace vl {

namespace {

// Walks a unit straight to a point and re-registers it there.
class WalkTo : public uAct {
public:
    WalkTo(UnitScript& unit, Vec2 dest, Ref<SimpleBoard> board, Engine& engine)
        : unit_(&unit), dest_(dest), board_(board), engine_(engine) {}
    bool IsComplete() override {
        UnitScript* u = unit_.Get();
        if (!u) return true;
        SceneObject& o = u->object();
        Vec2 at = o.Position().xy();
        if (Distance(at, dest_) <= 0.01f) {
            o.SetPosition(Vec3(dest_));
            if (SimpleBoard* b = board_.Get()) {
                b->RemovePieceFromBoard(o.Ref());
                b->PlacePieceOnBoard(o.Ref());
            }
            return true;
        }
        o.SetPosition(Vec3(MoveTowards(at, dest_, 3.0f * engine_.time().deltaTime)));
        return false;
    }

private:
    Ref<UnitScript> unit_;
    Vec2 dest_;
    Ref<SimpleBoard> board_;
    Engine& engine_;
};

}  // namespace

void UnitAction::Begin(UnitScript& actor, TileScript& target) {
    std::vector<std::unique_ptr<uAct>> steps;
    if (!target.Occupant && target.IsWalkable)
        steps.push_back(std::make_unique<WalkTo>(actor, target.object().Position().xy(), Board, engine()));
    BeginActs(std::move(steps));
}

void UnitAction::MakeHealingSparkle(Vec2) {}

void UnitAction::Describe(ComponentType& type) { type.Field("Board", &UnitAction::Board); }

}  // namespace vl
