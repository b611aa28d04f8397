#pragma once
#include <nlohmann/json.hpp>

namespace vl {

class Engine;
class Scene;
class SimpleBoard;

// The board a dump describes and the driver's commands work on: the turn controller's, else the
// first board in the scene (a board scene without a turn controller), or none.
SimpleBoard* SceneBoard(const Scene& scene, bool includeInactive = false);

// The state of the running scene as the driver's `dump` prints it (without the log), and as the
// browser page's probe reads its pieces and highlights.
nlohmann::ordered_json DumpState(Engine& engine);
// The stable id of an object for the dump, or null when there is none.
nlohmann::ordered_json PieceId(const class ObjectRef& object);

}  // namespace vl
