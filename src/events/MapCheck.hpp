#pragma once
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

class Resources;
struct SceneDesc;

// The checks of a board scene as a whole, run when it is read: a map that loads can be played
// to its end. The Queen's royal path is connected, walkable and never flooded or blocked by a
// step of the script, and it ends on the map's win; every path cell has a tile; the scene that
// follows exists; every class and side is one the game knows; pieces stand on board cells;
// triggers can fire; units sent on arrive on walkable cells over a free approach; soldiers
// have free start tiles; every value a script step takes is in its range. What is allowed
// but suspicious (a trigger nothing can reach, a step after the win) is a warning.
// Scenes without a turn controller are not maps and pass as they are.
void CheckMapScene(const SceneDesc& scene, Resources& resources, SceneFindings& findings);

}  // namespace vl
