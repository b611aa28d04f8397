#pragma once
#include <string>

namespace vl {

class CommandTable;
class SimSession;

// Draws every frame of the session with the game's renderer into an offscreen picture of the
// session's render size, and lets `shot FILE` save it. The error text, or "".
std::string AttachRenderer(SimSession& session);
void AddRenderCommands(CommandTable& table);

}  // namespace vl
