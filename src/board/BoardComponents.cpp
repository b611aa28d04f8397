/*
 * Binds each board component class to the text name it is created by, using the class name itself,
 * so a renamed class keeps loading only while its string stays the same.
 */
#include "GameComponents.hpp"
#include "board/DirectedPlay.hpp"
#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "board/TileHighlightScript.hpp"
#include "board/TileScript.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void RegisterBoardComponents(ComponentRegistry& registry) {
    registry.Register<SimpleBoard>("SimpleBoard");
    registry.Register<TileScript>("TileScript");
    registry.Register<TileHighlightScript>("TileHighlightScript");
    registry.Register<DirectedPlay>("DirectedPlay");
    registry.Register<DoodadScript>("DoodadScript");
}

}  // namespace vl
