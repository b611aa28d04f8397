#pragma once
#include <string>
#include <vector>

namespace vl {

class Scene;

// A piece the board's view does not show whole: `piece` names it by tag and cell, `problem` says
// how ("leaves the view", "is under BtnMenu").
struct FramingFault {
    std::string piece;
    std::string problem;
};

// Every piece on the board with its banner and status icon, and the turn arrow, must lie inside
// the view and outside the rectangles of the buttons on show.
std::vector<FramingFault> CheckFraming(const Scene& scene);

}  // namespace vl
