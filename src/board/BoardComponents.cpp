#include "GameComponents.hpp"
#include "board/DirectedPlay.hpp"
#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "board/TileHighlightScript.hpp"
#include "board/TileScript.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {

void RegisterBoardComponents(ComponentRegistry& registry) {
    registry.Register<SimpleBoard>("SimpleBoard");
    registry.Register<TileScript>("TileScript");
    registry.Register<TileHighlightScript>("TileHighlightScript");
    registry.Register<DirectedPlay>("DirectedPlay");
    registry.Register<DoodadScript>("DoodadScript");
    // A cell's centre, and the order that draws the board's nearer cells over its farther ones.
    // A unit may wait a few cells off the board.
    registry.SetCellPlacer([](int bx, int by) {
        constexpr int kReach = 4;
        if (bx < -kReach || by < -kReach || bx >= kBoardSize + kReach || by >= kBoardSize + kReach)
            return Expected<CellPlacement>::Fail(
                "a cell is from [0, 0] to [6, 6], or up to 4 cells off the board");
        const Vec2 at = BoardToWorld({static_cast<float>(bx), static_cast<float>(by)});
        return Expected<CellPlacement>(CellPlacement{Vec3(at), 6 + bx - by});
    });
}

}  // namespace vl
