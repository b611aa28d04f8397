// The board's questions to the deciding code: each captures the board, asks, and shows the
// answer as highlights on selectable tiles or hands back the tiles it names.
#include "units/BoardRules.hpp"
#include "rules/BoardView.hpp"

#include "board/SimpleBoard.hpp"
#include "rules/BattleOutcome.hpp"
#include "rules/EnemyDecision.hpp"
#include "rules/EnemyMoves.hpp"
#include "rules/PlayerChoices.hpp"
#include "rules/Warhorn.hpp"
#include "units/BoardCapture.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

// Sets only the tiles named by the marks and clears nothing, so callers clear old highlights
// first. The cells index the board directly and must lie on it; a cell without a live tile is
// skipped.
void Show(SimpleBoard& board, const TileMarks& marks) {
    for (const TileMark& m : marks)
        if (TileScript* tile = board.Tiles[m.cell.x][m.cell.y].Get())
            board.SetSelectableTile(*tile, m.colour, m.selectable);
}

// Works from where the unit's object stands, not from the tile that records it as occupant.
Vec2 BoardPointOf(const UnitScript& unit) {
    return WorldToBoard(unit.object().Position().xy());
}

}  // namespace

void HighlightAvailablePlayerMoves(SimpleBoard& board, UnitScript& unit) {
    // Without this, tiles marked for an earlier choice but not part of this one would stay
    // highlighted.
    board.ClearAllHighlights();
    Show(board, PlayerChoicesNow(board, unit));
}

// The unit is handed over as its own copy and point, beside the board's copy, so it need not be
// looked up among the occupants.
TileMarks PlayerChoicesNow(const SimpleBoard& board, const UnitScript& unit) {
    return DecidePlayerChoices(CaptureBoard(board), BoardPointOf(unit), CapturePiece(unit.objectRef()));
}

void DirectPlayerMoves(SimpleBoard& board, UnitScript& unit, Vec2 allowedTilePos) {
    board.ClearAllHighlights();
    Show(board, DecideDirectedChoices(CaptureBoard(board), BoardPointOf(unit), CapturePiece(unit.objectRef()),
                                      allowedTilePos));
}

ActionKind ActionNow(ObjectRef actor, ObjectRef occupant, bool ownTile) {
    // No occupant must be an empty optional: capturing an empty handle would give a default view,
    // which would read as a piece.
    const std::optional<PieceView> occupantView =
        occupant ? std::optional<PieceView>(CapturePiece(occupant)) : std::nullopt;
    return DecideAction(CapturePiece(actor), occupantView, ownTile);
}

std::optional<std::vector<Cell>> WarhornNow(const SimpleBoard& board, ObjectRef holder, Cell home) {
    return DecideWarhorn(CaptureBoard(board), CapturePiece(holder), home);
}

std::optional<Cell> RetreatCellNow(const SimpleBoard& board, Vec2 start, Vec2 end) {
    return ChooseRetreatCell(CaptureBoard(board), start, end);
}

std::optional<Cell> EnemyTileNow(const SimpleBoard& board, Cell unit, std::string_view unitClass,
                                 Personality personality) {
    return DecideEnemyTile(CaptureBoard(board), unit, unitClass, personality);
}

std::int32_t ShootableCode(const SimpleBoard& board, Vec2 tileLoc, const std::string& otherTag) {
    // The BoardView argument selects the overload of the same name from the rules, so this is not
    // a recursive call. The whole board is copied on each call, which matters when asking about
    // many points in a loop.
    return ShootableCode(CaptureBoard(board), tileLoc, otherTag);
}

// The rule answers with a cell of the copy, which is then looked up on the live board. The copy
// was taken in this same call, so the two agree; the lookup relies on a named cell holding a
// piece.
UnitScript* FindArrowTarget(const SimpleBoard& board, const TileScript& tile) {
    const std::optional<Cell> target = FindArrowTarget(CaptureBoard(board), SimpleBoard::CellOf(tile));
    if (!target) return nullptr;
    SceneObject* occupant = board.Tiles[target->x][target->y]->Occupant.Get();
    return occupant->GetComponent<UnitScript>();
}

std::int32_t TileAvailableForEnemy(const SimpleBoard& board, Vec2 pos, bool ignorePlayerUnits, bool InWater,
                                   bool AtkOnly) {
    return TileAvailableForEnemy(CaptureBoard(board), pos, ignorePlayerUnits, InWater, AtkOnly);
}

// Turns the rule's cells back into live tiles in the order given, leaving out cells that have no
// tile.
std::vector<TileScript*> GetAvailableEnemyMoves(const SimpleBoard& board, Vec2 BoardPos,
                                                const std::string& unitClass, bool ignorePlayerUnits,
                                                bool IncludeRanged) {
    std::vector<TileScript*> tiles;
    for (Cell c :
         GetAvailableEnemyMoves(CaptureBoard(board), BoardPos, unitClass, ignorePlayerUnits, IncludeRanged))
        if (TileScript* t = board.Tiles[c.x][c.y].Get()) tiles.push_back(t);
    return tiles;
}

}  // namespace vl
