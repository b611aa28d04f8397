/*
 * Keeps the grid of tiles and the record of who stands on each. Start fills Tiles from the scene,
 * and the lookups depend on that having run. The Occupant of a tile is the one record of a piece's
 * place: PlacePieceOnBoard writes it, RemovePieceFromBoard clears it, and TileFromPiece searches
 * for it. Questions about free ground go to a copy made by CaptureGround, whose cells are turned
 * back into live tiles.
 */
#include "board/SimpleBoard.hpp"

#include "board/SeeThroughScenery.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "rules/BoardView.hpp"

namespace vl {

BoardView CaptureGround(const SimpleBoard& board) {
    BoardView view;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            const TileScript* tile = board.Tiles[x][y].Get();
            // A cell without a tile keeps the view's defaults. The rest is copied by value, so
            // later changes on the board do not reach a view already taken.
            if (!tile) continue;
            CellView& cell = view.cells[x][y];
            cell.exists = true;
            cell.walkable = tile->IsWalkable;
            cell.water = tile->IsWater;
            cell.camp = tile->IsCamp;
            if (SceneObject* occupant = tile->Occupant.Get()) {
                cell.occupant = PieceView{};
                cell.occupant->id = occupant->Ref().Id();
                cell.occupant->tag = occupant->Tag();
            }
        }
    return view;
}

void SimpleBoard::Start() {
    // A tile's world position alone decides its cell; if two tiles fall on the same one, the later
    // replaces the earlier.
    for (ObjectRef tileObject : scene().FindAllWithTag("Tile")) {
        Cell c = CellOfWorld(tileObject->Position().xy());
        // Scenes put tiles only on the 49 cells; anything else is ignored rather than written out of bounds.
        if (!IsCellOnBoard(c.x, c.y)) continue;
        if (auto* tile = tileObject->GetComponent<TileScript>()) Tiles[c.x][c.y] = tile;
    }
    // Tall scenery turns see-through over what the player needs to see behind it.
    if (!object().GetComponent<SeeThroughScenery>()) object().AddComponent<SeeThroughScenery>();
}

TileScript* SimpleBoard::TileFromBoardPoint(Vec2 b) const {
    // The limit is 6 itself, so 6.4 finds no tile here although IsOffBoard counts it as on the
    // board.
    if (b.x < 0 || b.x > 6 || b.y < 0 || b.y > 6) return nullptr;
    return At(static_cast<int>(b.x), static_cast<int>(b.y));
}

TileScript* SimpleBoard::TileFromScreenPoint(Vec2 screenPoint) const {
    return TileFromBoardPoint(WorldToBoard(screenPoint));
}

TileScript* SimpleBoard::TileFromPiece(ObjectRef piece) const {
    // An empty reference would otherwise match the first tile that has no occupant.
    if (!piece) return nullptr;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (TileScript* t = At(x, y); t && t->Occupant == piece) return t;
    return nullptr;
}

void SimpleBoard::PlacePieceOnBoard(ObjectRef piece) {
    SceneObject* o = piece.Get();
    if (!o) return;
    Cell c = CellOfWorld(o->Position().xy());
    // Callers place only pieces standing on a tile; a piece off the board is not recorded.
    TileScript* tile = At(c.x, c.y);
    if (!tile) return;
    // The tile the piece stood on before is not cleared, so a moving piece has to be taken off
    // with RemovePieceFromBoard first, or both tiles would name it.
    tile->Occupant = piece;
    auto* pieceSprite = o->GetComponentInChildren<SpriteRenderer>();
    auto* tileSprite = tile->object().GetComponent<SpriteRenderer>();
    // Sharing the tile's order places the piece in the drawing order that SeeThroughScenery
    // compares; equal orders are settled there by serial.
    if (pieceSprite && tileSprite) pieceSprite->sortingOrder = tileSprite->sortingOrder;
}

void SimpleBoard::RemovePieceFromBoard(ObjectRef piece) {
    // Finds the tile by its record, not by where the piece now stands, so it works after the piece
    // has moved. A piece not recorded changes nothing.
    if (TileScript* t = TileFromPiece(piece)) t->Occupant = nullptr;
}

std::vector<TileScript*> SimpleBoard::EmptyTiles() const {
    std::vector<TileScript*> empty;
    for (Cell c : CaptureGround(*this).FreeGround())
        empty.push_back(At(c.x, c.y));
    return empty;
}

Cell SimpleBoard::CellOf(const TileScript& tile) {
    return CellOfWorld(tile.object().Position().xy());
}

TileScript* SimpleBoard::NearestEmptyTile(const TileScript& tile) const {
    const std::optional<Cell> c = CaptureGround(*this).NearestFreeGround(CellOf(tile));
    return c ? At(c->x, c->y) : nullptr;
}

bool SimpleBoard::isTileEmpty(int x, int y) const {
    TileScript* t = At(x, y);
    // Any occupant makes a tile count as taken, a powerup included, even though a player's unit
    // may step onto one.
    return t && t->IsWalkable && !t->Occupant;
}

bool SimpleBoard::IsOffBoard(Vec2 p) const {
    // The range runs from 0 up to but not including 7, to suit casts that truncate: 6.9 still
    // belongs to cell 6.
    return p.x >= 7 || p.x < 0 || p.y >= 7 || p.y < 0;
}

void SimpleBoard::ClearAllHighlights() {
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (TileScript* t = At(x, y)) {
                t->IsSelectable = false;
                t->DehighlightTile();
            }
}

void SimpleBoard::SetSelectableTile(TileScript& tile, const std::string& colour, bool isSelectable) {
    // Selectability is kept apart from colour so that a tile can be outlined without being offered
    // as a choice.
    tile.IsSelectable = isSelectable;
    tile.HighlightTile(colour);
}

}  // namespace vl
