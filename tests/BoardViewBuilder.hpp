#pragma once
#include <string>

#include "rules/BoardView.hpp"

namespace vl::test {

// A board view to decide on, written piece by piece: every cell starts as a walkable, empty tile.
class ViewBuilder {
public:
    ViewBuilder() {
        for (auto& column : view_.cells)
            for (CellView& cell : column) {
                cell.exists = true;
                cell.walkable = true;
            }
    }

    // Replaces whoever stood there but leaves the terrain flags alone, so a piece can stand on a
    // wall or in water. Coordinates are not checked.
    ViewBuilder& Put(int x, int y, const std::string& tag, const std::string& unitClass = "") {
        PieceView piece;
        piece.tag = tag;
        piece.unitClass = unitClass;
        view_.cells[x][y].occupant = piece;
        return *this;
    }
    ViewBuilder& Queen(int x, int y) { return Put(x, y, "Queen", "queen"); }
    ViewBuilder& Player(int x, int y) { return Put(x, y, "PlayerUnit", "knight"); }
    ViewBuilder& Enemy(int x, int y) { return Put(x, y, "EnemyUnit", "thug"); }
    ViewBuilder& Doodad(int x, int y) { return Put(x, y, "Doodad"); }
    ViewBuilder& Wall(int x, int y) {
        view_.cells[x][y].walkable = false;
        return *this;
    }
    ViewBuilder& Water(int x, int y) {
        view_.cells[x][y].water = true;
        return *this;
    }
    ViewBuilder& Missing(int x, int y) {
        // Resets the whole cell, so a piece put there earlier is lost too.
        view_.cells[x][y] = CellView{};
        return *this;
    }

    // The piece last put on the cell, to set what Put leaves at its default.
    PieceView& Piece(int x, int y) { return *view_.cells[x][y].occupant; }

    const BoardView& view() const { return view_; }
    operator const BoardView&() const { return view_; }

private:
    BoardView view_;
};

}  // namespace vl::test
