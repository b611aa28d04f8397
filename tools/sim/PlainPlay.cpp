/*
 * Turns the live scene into the plain data that RankPlainMoves works on, and plays the one input
 * that is not a tile, the finish button. PlainMovesNow takes the waiting turn from TurnOnOffer,
 * gathers the unit, its place, the tiles, the levers and the button's state into a PlainTurn, and
 * ranks that against a captured board. FinishButton serves both entry points, so the ranking and
 * the press agree on whether the button is on show. Nothing is kept between calls.
 */
#include "sim/PlainPlay.hpp"

#include <algorithm>

#include "board/SimpleBoard.hpp"
#include "events/Effects.hpp"
#include "events/TrapScript.hpp"
#include "platform/Engine.hpp"
#include "platform/draw/Ui.hpp"
#include "sim/CampaignPlay.hpp"
#include "turns/GameMaster.hpp"
#include "units/BoardCapture.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

// Triggers a soldier sets off by stepping on them, not yet fired; a hidden trap is no lever.
std::vector<Cell> Levers(Scene& scene) {
    std::vector<Cell> levers;
    scene.ForEachObject([&](SceneObject& o) {
        if (o.IsDestroyScheduled()) return;
        const auto* trap = o.GetComponent<TrapScript>();
        if (!trap || trap->Activated || trap->TagToActivate != "PlayerUnit" || !trap->Tile) return;
        // The first child still alive decides: a SpawnTrap on it leaves the trigger out, anything
        // else lets it count. The return only leaves the lambda, so the scan goes on with the next
        // object.
        for (const ObjectRef& child : o.Children()) {
            if (!child || child->IsDestroyScheduled()) continue;
            if (dynamic_cast<const SpawnTrap*>(child->GetComponent<TrapEffect>())) return;
            break;
        }
        levers.push_back(SimpleBoard::CellOf(*trap->Tile));
    });
    return levers;
}

SceneObject* FinishButton(Engine& engine) {
    GameMaster* gm = engine.scene().FindObjectOfType<GameMaster>();
    SceneObject* button = gm ? gm->btnFinish.Get() : nullptr;
    return button && button->ActiveInHierarchy() ? button : nullptr;
}

}  // namespace

std::vector<PlainMove> PlainMovesNow(Engine& engine) {
    const std::optional<OfferedTurn> offered = TurnOnOffer(engine);
    const GameMaster* gm = engine.scene().FindObjectOfType<GameMaster>();
    const SimpleBoard* board = gm ? gm->Board.Get() : nullptr;
    const UnitScript* unit = offered && offered->unit ? offered->unit->GetComponent<UnitScript>() : nullptr;
    if (!board || !unit) return {};
    PlainTurn turn;
    turn.unit = CapturePiece(offered->unit);
    const Vec2 at = unit->object().Position().xy();
    turn.point = WorldToBoard(at);
    // Over no tile, home keeps its default.
    if (const TileScript* home = board->TileFromScreenPoint(at)) turn.home = SimpleBoard::CellOf(*home);
    // Keeps the order of the offer: offered A, B, C with legal C, A gives A, C.
    for (Cell c : offered->offered)
        if (std::find(offered->legal.begin(), offered->legal.end(), c) != offered->legal.end())
            turn.tiles.push_back(c);
    turn.levers = Levers(engine.scene());
    turn.finishShown = FinishButton(engine) != nullptr;
    return RankPlainMoves(CaptureBoard(*board), turn);
}

bool PressFinish(Engine& engine, const std::function<void()>& runFrame) {
    const SceneObject* button = FinishButton(engine);
    const UiRect* rect = button ? button->GetComponent<UiRect>() : nullptr;
    if (!rect) return false;
    const Rect r = rect->ScreenRect();
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    engine.input().QueueMouseDown(0, centre);
    runFrame();
    // This release is only queued on return, so the caller must run another frame for the click to
    // complete.
    engine.input().QueueMouseUp(0, centre);
    return true;
}

}  // namespace vl
