#pragma once
#include "platform/draw/TextLanguage.hpp"

namespace vl {

class Catalog;
class TextLayout;

// The logical screen the game draws to and reads pointer positions in: pixels, origin top left.
struct Screen {
    int width = 1280;
    int height = 720;
    // Interface texts are drawn this much larger (the game's text-size setting).
    float textScale = 1;
    TextLanguage language = TextLanguage::Plain;
    // The texts of the player's language; none: English.
    const Catalog* catalog = nullptr;
    // Fits interface texts into their boxes; none: texts are drawn as they are.
    const TextLayout* textLayout = nullptr;
};

}  // namespace vl
