#include "platform/input/DeviceWords.hpp"

#include <array>

namespace vl {

namespace {

struct KeyWord {
    const char* place;
    Phrase keyboard;
    Phrase pad;
};

// What a pad has printed on its buttons reads the same in every language; names of keys do not.
const std::array<KeyWord, 8>& KeyWords() {
    // Translators: the name of a key or a pad button, put into a hint such as "Press {confirm}"
    static const std::array<KeyWord, 8> words = {{
        {"confirm", Tr("Enter"), Phrase::Shown("A")},
        {"back", Tr("Escape"), Phrase::Shown("B")},
        {"jump", Phrase::Shown("C"), Phrase::Shown("RB")},
        {"move", Tr("the arrows"), Tr("the d-pad")},
        {"next", Tr("Tab"), Phrase::Shown("Back")},
        {"takeback", Phrase::Shown("Z"), Phrase::Shown("X")},
        {"intents", Phrase::Shown("I"), Phrase::Shown("Y")},
        {"menu", Tr("Escape"), Phrase::Shown("Start")},
    }};
    return words;
}

}  // namespace

Phrase NamedForDevice(Phrase said, InputDevice device) {
    for (const KeyWord& word : KeyWords())
        said.With(word.place, device == InputDevice::Pad ? word.pad : word.keyboard);
    return said;
}

}  // namespace vl
