#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/TileScript.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

class UnitScript;

// The 7 × 7 grid of the map: finds tiles by position or occupant, records who stands where,
// and offers the player's choices.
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

    // Computer-led units' moves (EnemyMoves.cpp): 0 blocked, 1 free, 2 attackable; and the
    // tiles a class may move to or attack from a board point, in its pattern's order.
    std::int32_t TileAvailableForEnemy(Vec2 pos, bool ignorePlayerUnits, bool InWater, bool AtkOnly) const;
    std::vector<TileScript*> GetAvailableEnemyMoves(Vec2 BoardPos, const std::string& unitClass,
                                                    bool ignorePlayerUnits, bool IncludeRanged) const;

    // The player's choices, decided on a board view (PlayerChoices.hpp) and shown on the tiles.
    void ClearAllHighlights();
    void SetSelectableTile(TileScript& tile, const std::string& colour, bool isSelectable);
    void HighlightAvailablePlayerMoves(UnitScript& unit);
    void DirectPlayerMoves(UnitScript& unit, Vec2 allowedTilePos);
    // One candidate of a pattern: offered (or outlined) if it may be; true when a ray may go on past it.
    bool HighlightMove(Vec2 pos, bool canAtk, bool inWater);
    bool OutlineMove(Vec2 pos, bool canAtk, bool inWater);

    // Lines of fire. ShootableCode: 0 the shot flies on, 1 the line ends here, 2 a target.
    std::int32_t ShootableCode(Vec2 tileLoc, const std::string& otherTag) const;
    void HighlightAllArrowTargetsRanger(Vec2 startPos, const std::string& unitTag);
    void HighlightAllArrowTargetsInq(Vec2 startPos, const std::string& unitTag);
    // The nearest opposing unit on the four straight lines from the shooter's tile, or none.
    UnitScript* FindArrowTarget(const TileScript& tile) const;

    // The cell of a tile, from its position.
    static Cell CellOf(const TileScript& tile);

private:
    TileScript* At(int x, int y) const { return IsCellOnBoard(x, y) ? Tiles[x][y].Get() : nullptr; }
};

}  // namespace vl
