#include "GameComponents.hpp"
#include "platform/ComponentRegistry.hpp"
#include "board/SimpleBoard.hpp"
#include "board/TileScript.hpp"
#include "board/TileHighlightScript.hpp"
#include "board/DirectedPlay.hpp"

namespace vl {

void RegisterBoardComponents(ComponentRegistry& registry) {
    registry.Register<SimpleBoard>("SimpleBoard");
    registry.Register<TileScript>("TileScript");
    registry.Register<TileHighlightScript>("TileHighlightScript");
    registry.Register<DirectedPlay>("DirectedPlay");
}

}  // namespace vl
