#include "rules/BoardPoint.hpp"

namespace vl {

std::string CellText(Cell c) {
    // Appended rather than added up: g++ 12 warns falsely (-Wrestrict) on "[" + std::to_string(...).
    return std::string("[").append(std::to_string(c.x)).append(", ").append(std::to_string(c.y)).append("]");
}

}  // namespace vl
