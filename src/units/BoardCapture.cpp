// Copies of the scene's board for the deciding code.
#include "units/BoardCapture.hpp"
#include "rules/BoardView.hpp"

#include "ai/EnemyAI.hpp"
#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "board/TileScript.hpp"
#include "platform/scene/SceneObject.hpp"
#include "units/PowerupScript.hpp"
#include "units/UnitScript.hpp"

namespace vl {

// An empty or dead handle gives a default view. The component checks are independent, so fields
// belonging to a component the object lacks keep their defaults.
PieceView CapturePiece(ObjectRef piece) {
    PieceView view;
    SceneObject* object = piece.Get();
    if (!object) return view;
    view.id = piece.Id();
    view.tag = object->Tag();
    if (const auto* unit = object->GetComponent<UnitScript>()) {
        view.unitClass = unit->unitClass;
        view.Str = unit->Str;
        view.MaxStr = unit->MaxStr;
        view.Statuses = unit->Statuses;
        // The personality comes through the unit's own myAI reference; when that is empty, the
        // view's default stays.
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

// The result holds copied values, so the deciding code can work on it without touching the scene.
// An occupant is filled in only where a live tile has one; the other cells stay as CaptureGround
// left them.
BoardView CaptureBoard(const SimpleBoard& board) {
    // The ground as the board knows it, then every piece in full.
    BoardView view = CaptureGround(board);
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (const TileScript* tile = board.Tiles[x][y].Get(); tile && tile->Occupant)
                view.cells[x][y].occupant = CapturePiece(tile->Occupant);
    return view;
}

}  // namespace vl
