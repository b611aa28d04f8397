#pragma once
#include <string>

namespace vl {

class SimSession;

// Draws every frame of the session with the game's renderer into an offscreen picture of the
// session's render size, and lets `shot FILE` save it (a shot before any frame draws the scene as loaded).
// The error text, or "".
std::string AttachRenderer(SimSession& session);

}  // namespace vl
