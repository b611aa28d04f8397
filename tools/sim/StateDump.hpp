#pragma once
#include <nlohmann/json.hpp>

namespace vl {

class Engine;

// The state of the running scene as the driver's `dump` prints it (without the log).
nlohmann::ordered_json DumpState(Engine& engine);
// The stable id of an object for the dump, or null when there is none.
nlohmann::ordered_json PieceId(const class ObjectRef& object);

}  // namespace vl
