/*
 * Forecasts a fight by giving DecideBattle copies of the board and the attacker, so asking plays
 * nothing in the scene.
 */
#include "units/Forecast.hpp"

#include "board/SimpleBoard.hpp"
#include "rules/BoardView.hpp"
#include "units/BoardCapture.hpp"
#include "units/UnitScript.hpp"

namespace vl {

std::optional<BattleOutcome> ForecastFight(const SimpleBoard& board, const UnitScript& attacker,
                                           const TileScript& target) {
    const Vec2 at = attacker.object().Position().xy();
    const TileScript* home = board.TileFromScreenPoint(at);
    // An attacker standing over no tile has no starting cell; it is passed as empty, while its
    // board point is still given.
    const std::optional<Cell> beginning =
        home ? std::optional<Cell>(SimpleBoard::CellOf(*home)) : std::nullopt;
    return DecideBattle(CaptureBoard(board), CapturePiece(attacker.objectRef()), WorldToBoard(at), beginning,
                        SimpleBoard::CellOf(target));
}

}  // namespace vl
