/*
 * Turns the live board into plain values and answers questions about that copy. Capture walks the
 * tiles and hands each occupant to CapturePiece, which reads the components the piece carries. The
 * query methods then look only at the copied cells, so a view goes stale once the board changes
 * and has to be captured again. Cell queries by coordinate pass through At, so a position off the
 * board simply counts as neither empty nor free.
 */
#include "board/BoardView.hpp"

#include <algorithm>

#include "ai/EnemyAI.hpp"
#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "board/TileScript.hpp"
#include "platform/scene/SceneObject.hpp"
#include "units/PowerupScript.hpp"
#include "units/UnitScript.hpp"

namespace vl {

bool PieceView::HasStatus(const std::string& status) const {
    return std::find(Statuses.begin(), Statuses.end(), status) != Statuses.end();
}

const PieceView* BoardView::OccupantAt(int x, int y) const {
    const CellView* cell = At(x, y);
    return cell && cell->occupant ? &*cell->occupant : nullptr;
}

bool BoardView::IsEmpty(int x, int y) const {
    const CellView* cell = At(x, y);
    return cell && cell->exists && !cell->occupant;
}

std::optional<Cell> BoardView::CellOf(ObjectRef piece) const {
    // A piece whose object could not be resolved is captured with an empty ref, so an empty
    // argument could otherwise match such a cell.
    if (!piece) return std::nullopt;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (cells[x][y].occupant && cells[x][y].occupant->ref == piece) return Cell{x, y};
    return std::nullopt;
}

bool BoardView::IsFreeGround(int x, int y) const {
    const CellView* cell = At(x, y);
    return cell && cell->exists && cell->walkable && !cell->occupant;
}

std::vector<Cell> BoardView::FreeGround() const {
    std::vector<Cell> free;
    for (int y = 0; y < kBoardSize; ++y)
        for (int x = 0; x < kBoardSize; ++x)
            if (IsFreeGround(x, y)) free.push_back({x, y});
    return free;
}

std::optional<Cell> BoardView::NearestFreeGround(Cell c) const {
    // The cell `c` itself is not tried. For c = (0,0) the order gives (1,1), then (0,1), then
    // (-1,1), which is off the board and fails, then (1,0).
    static constexpr int kOrder[8][2] = {{1, 1},  {0, 1},  {-1, 1}, {1, 0},
                                         {-1, 0}, {1, -1}, {0, -1}, {-1, -1}};
    for (const auto& d : kOrder)
        if (IsFreeGround(c.x + d[0], c.y + d[1])) return Cell{c.x + d[0], c.y + d[1]};
    return std::nullopt;
}

PieceView CapturePiece(ObjectRef piece) {
    PieceView view;
    SceneObject* object = piece.Get();
    // A dead reference yields the default view: its tag is empty, so IsUnit is false and no tag
    // comparison matches.
    if (!object) return view;
    view.ref = piece;
    view.tag = object->Tag();
    if (const auto* unit = object->GetComponent<UnitScript>()) {
        view.unitClass = unit->unitClass;
        view.Str = unit->Str;
        view.MaxStr = unit->MaxStr;
        view.Statuses = unit->Statuses;
        // A unit without an AI keeps Personality::None.
        if (const EnemyAI* ai = unit->myAI.Get()) view.personality = ai->personality;
    }
    if (const auto* doodad = object->GetComponent<DoodadScript>())
        view.tall = doodad->MyHeight == HeightLvl::Tall;
    if (const auto* powerup = object->GetComponent<PowerupScript>()) {
        view.powerupClass = powerup->PowerupClass;
        view.powerupLevel = powerup->PowerupLevel;
    }
    return view;
}

BoardView BoardView::Capture(const SimpleBoard& board) {
    BoardView view;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const TileScript* tile = board.Tiles[x][y].Get();
            // The cell keeps its defaults, so a gap in the scene reads as missing, not walkable
            // and unoccupied.
            if (!tile) continue;
            CellView& cell = view.cells[x][y];
            cell.exists = true;
            cell.walkable = tile->IsWalkable;
            cell.water = tile->IsWater;
            cell.camp = tile->IsCamp;
            if (tile->Occupant) cell.occupant = CapturePiece(tile->Occupant);
        }
    return view;
}

}  // namespace vl
