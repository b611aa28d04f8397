#pragma once
// Small boards and pieces for the rules' own tests.
#include <string>
#include <utility>
#include <vector>

#include "rules/BoardView.hpp"

namespace vl::test {

// A bare board of 49 walkable, empty tiles.
inline BoardView OpenBoard() {
    BoardView view;
    for (auto& column : view.cells)
        for (CellView& cell : column) {
            cell.exists = true;
            cell.walkable = true;
        }
    return view;
}

inline PieceView Unit(const std::string& tag, const std::string& unitClass, int str,
                      std::vector<std::string> statuses = {}) {
    PieceView p;
    p.tag = tag;
    p.unitClass = unitClass;
    p.Str = p.MaxStr = str;
    p.Statuses = std::move(statuses);
    return p;
}

}  // namespace vl::test
