#include "sim/CommandTable.hpp"

namespace vl {

void AddSandboxCommands(CommandTable& table) { (void)table; }

}  // namespace vl
