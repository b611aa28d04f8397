#pragma once
#include <span>
#include <vector>

#include "platform/core/Math.hpp"

namespace vl {

class Input;

// Pads that are looked at rather than heard from, as the browser's Gamepad API gives them: each
// look hands over every button's state and every axis in the "standard" layout, and the reader
// passes on to the input what changed since the last look (a button newly down, the left stick
// moved) and the pads that are gone.
class PadReader {
public:
    void Read(int pad, std::span<const bool> buttons, std::span<const double> axes, Input& input);
    void Gone(int pad, Input& input);

private:
    struct Seen {
        int pad;
        std::vector<bool> buttons;
        Vec2 stick;
    };
    std::vector<Seen> seen_;
};

}  // namespace vl
