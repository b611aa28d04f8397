#pragma once
#include <array>
#include <string>
#include <vector>

#include "board/TileScript.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

struct BoardView;

// The 7 × 7 grid of the map: finds tiles by position or occupant, records who stands where,
// and shows the player's choices.
class SimpleBoard : public Component {
public:
    // Indexed [bx][by]; a cell stays none when the scene has no tile there.
    std::array<std::array<Ref<TileScript>, kBoardSize>, kBoardSize> Tiles;

    // The board registers its tiles before anything else starts.
    int StartOrder() const override { return -100; }
    void Start() override;

    Vec2 ScreenToBoardPoint(Vec2 screenPoint) const { return WorldToBoard(screenPoint); }
    Vec2 BoardToScreenPoint(Vec2 boardPoint) const { return BoardToWorld(boardPoint); }
    TileScript* TileFromScreenPoint(Vec2 screenPoint) const;
    TileScript* TileFromBoardPoint(Vec2 boardPoint) const;
    TileScript* TileFromPiece(ObjectRef piece) const;
    void PlacePieceOnBoard(ObjectRef piece);
    void RemovePieceFromBoard(ObjectRef piece);
    std::vector<TileScript*> EmptyTiles() const;
    TileScript* NearestEmptyTile(const TileScript& tile) const;
    bool isTileEmpty(int x, int y) const;
    bool IsOffBoard(Vec2 pos) const;

    // The player's choices are shown on the tiles as highlights (units/BoardRules.hpp asks for them).
    void ClearAllHighlights();
    void SetSelectableTile(TileScript& tile, const std::string& colour, bool isSelectable);

    // The cell of a tile, from its position.
    static Cell CellOf(const TileScript& tile);

private:
    TileScript* At(int x, int y) const { return IsCellOnBoard(x, y) ? Tiles[x][y].Get() : nullptr; }
};

// The board's terrain and who stands where, by tag: all that questions of free ground and of the
// Queen's way read. Units' own fields are copied by CaptureBoard (units/BoardCapture.hpp).
BoardView CaptureGround(const SimpleBoard& board);

}  // namespace vl
