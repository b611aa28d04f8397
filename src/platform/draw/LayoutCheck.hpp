#pragma once
#include <string>
#include <vector>

namespace vl {

class Scene;

// A fault of the interface on show: a text or a button that leaves its place or covers another.
struct LayoutFault {
    std::string object;  // "Parent/Name"
    std::string text;    // the text as shown, if it is one
    std::string problem;
};

// Looks at every text and button on show now, as the draw list lays them out. A text's extent must
// lie inside its own box, its panel's page and the screen, and cover no other text or button of its
// layer (an open panel that takes taps is a layer above the rest); a caption must keep off its
// button picture's frame and nails. A button must lie inside its panel's page and cover no other
// button of its layer. Neither may lie under a picture of a higher canvas. On the phone the screen
// is made for (844 x 390 CSS pixels) every button must be 44 x 44 CSS pixels or more and, in the
// game's own language, every text 12 or more. Nothing is reported when the font cannot be read.
std::vector<LayoutFault> CheckLayout(const Scene& scene);

}  // namespace vl
