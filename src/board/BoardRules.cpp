// The board's questions to the deciding code: each captures the board, asks, and shows the
// answer as highlights on selectable tiles or hands back the tiles it names.
#include "board/BoardCapture.hpp"
#include "board/SimpleBoard.hpp"
#include "rules/EnemyMoves.hpp"
#include "rules/PlayerChoices.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

// Cells index straight into Tiles without a range check, so each mark must name a cell on the
// board, 0 to 6 both ways. A cell with no tile is passed over. Marks go on in order, so the last
// one for a cell decides its colour and whether it can be selected.
void Show(SimpleBoard& board, const TileMarks& marks) {
    for (const TileMark& m : marks)
        if (TileScript* tile = board.Tiles[m.cell.x][m.cell.y].Get())
            board.SetSelectableTile(*tile, m.colour, m.selectable);
}

Vec2 BoardPointOf(const UnitScript& unit) {
    return WorldToBoard(unit.object().Position().xy());
}

}  // namespace

bool SimpleBoard::HighlightMove(Vec2 pos, bool canAtk, bool inWater) {
    TileMarks marks;
    // The vl:: prefix is needed here: the plain name would find this member instead of the free
    // function that decides. Nothing on the tiles changes until Show runs, as the decision only
    // fills marks.
    const bool goesOn = vl::HighlightMove(CaptureBoard(*this), marks, pos, canAtk, inWater);
    Show(*this, marks);
    return goesOn;
}

bool SimpleBoard::OutlineMove(Vec2 pos, bool canAtk, bool inWater) {
    TileMarks marks;
    const bool goesOn = vl::OutlineMove(CaptureBoard(*this), marks, pos, canAtk, inWater);
    Show(*this, marks);
    return goesOn;
}

void SimpleBoard::HighlightAvailablePlayerMoves(UnitScript& unit) {
    // Show touches just the tiles it is given, so marks left from an earlier unit would stay
    // selectable without this.
    ClearAllHighlights();
    Show(*this, DecidePlayerChoices(CaptureBoard(*this), BoardPointOf(unit), CapturePiece(unit.objectRef())));
}

void SimpleBoard::DirectPlayerMoves(UnitScript& unit, Vec2 allowedTilePos) {
    ClearAllHighlights();
    Show(*this, DecideDirectedChoices(CaptureBoard(*this), BoardPointOf(unit), CapturePiece(unit.objectRef()),
                                      allowedTilePos));
}

std::int32_t SimpleBoard::ShootableCode(Vec2 tileLoc, const std::string& otherTag) const {
    return vl::ShootableCode(CaptureBoard(*this), tileLoc, otherTag);
}

void SimpleBoard::HighlightAllArrowTargetsRanger(Vec2 startPos, const std::string& unitTag) {
    TileMarks marks;
    HighlightAllArrowTargets(CaptureBoard(*this), marks, startPos, unitTag);
    Show(*this, marks);
}

void SimpleBoard::HighlightAllArrowTargetsInq(Vec2 startPos, const std::string& unitTag) {
    HighlightAllArrowTargetsRanger(startPos, unitTag);
}

UnitScript* SimpleBoard::FindArrowTarget(const TileScript& tile) const {
    const std::optional<Cell> target = vl::FindArrowTarget(CaptureBoard(*this), CellOf(tile));
    if (!target) return nullptr;
    // The rules answer with a cell, so the unit is read from the live board. The occupant is used
    // unchecked, so a named cell must have a tile with someone on it.
    SceneObject* occupant = At(target->x, target->y)->Occupant.Get();
    return occupant->GetComponent<UnitScript>();
}

std::int32_t SimpleBoard::TileAvailableForEnemy(Vec2 pos, bool ignorePlayerUnits, bool InWater,
                                                bool AtkOnly) const {
    return vl::TileAvailableForEnemy(CaptureBoard(*this), pos, ignorePlayerUnits, InWater, AtkOnly);
}

std::vector<TileScript*> SimpleBoard::GetAvailableEnemyMoves(Vec2 BoardPos, const std::string& unitClass,
                                                             bool ignorePlayerUnits,
                                                             bool IncludeRanged) const {
    std::vector<TileScript*> tiles;
    // Tiles keep the order the rules give their cells in, and a cell without a tile is left out,
    // so the list holds no null.
    for (Cell c : vl::GetAvailableEnemyMoves(CaptureBoard(*this), BoardPos, unitClass, ignorePlayerUnits,
                                             IncludeRanged))
        if (TileScript* t = At(c.x, c.y)) tiles.push_back(t);
    return tiles;
}

}  // namespace vl
