#pragma once

namespace vl {

// The logical screen the game draws to and reads pointer positions in: pixels, origin top left.
struct Screen {
    int width = 1280;
    int height = 720;
    // Interface texts are drawn this much larger (the game's text-size setting).
    float textScale = 1;
};

}  // namespace vl
