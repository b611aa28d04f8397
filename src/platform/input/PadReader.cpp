#include "platform/input/PadReader.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/input/Input.hpp"

namespace vl {

namespace {

// The standard layout's button numbers (triggers, stick presses and the home button unused).
constexpr std::pair<std::size_t, PadButton> kStandard[] = {
    {0, PadButton::South}, {1, PadButton::East},         {2, PadButton::West},
    {3, PadButton::North}, {4, PadButton::LeftShoulder}, {5, PadButton::RightShoulder},
    {8, PadButton::Back},  {9, PadButton::Start},        {12, PadButton::Up},
    {13, PadButton::Down}, {14, PadButton::Left},        {15, PadButton::Right}};

float Axis(std::span<const double> axes, std::size_t i) {
    if (i >= axes.size() || !std::isfinite(axes[i])) return 0;
    return std::clamp(static_cast<float>(axes[i]), -1.0f, 1.0f);
}

}  // namespace

void PadReader::Read(int pad, std::span<const bool> buttons, std::span<const double> axes, Input& input) {
    auto it = std::find_if(seen_.begin(), seen_.end(), [pad](const Seen& s) { return s.pad == pad; });
    // The browser shows a pad only once one of its buttons is pressed: on a new pad, what is down
    // counts as pressed now, so that first press is not lost.
    if (it == seen_.end()) it = seen_.insert(seen_.end(), Seen{pad, {}, {}});
    it->buttons.resize(std::max(it->buttons.size(), buttons.size()), false);
    for (const auto& [index, button] : kStandard) {
        const bool now = index < buttons.size() && buttons[index];
        if (now && !it->buttons[index]) input.QueuePadButton(pad, button);
    }
    std::copy(buttons.begin(), buttons.end(), it->buttons.begin());
    const Vec2 stick{Axis(axes, 0), Axis(axes, 1)};
    if (stick.x != it->stick.x || stick.y != it->stick.y) {
        it->stick = stick;
        input.QueuePadStick(pad, stick);
    }
}

void PadReader::Gone(int pad, Input& input) {
    const auto before = seen_.size();
    std::erase_if(seen_, [pad](const Seen& s) { return s.pad == pad; });
    if (seen_.size() != before) input.QueuePadGone(pad);
}

}  // namespace vl
