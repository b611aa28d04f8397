#include "sim/CommandTable.hpp"

namespace vl {

void AddRecordCommands(CommandTable& table) { (void)table; }

}  // namespace vl
