/*
 * Checks that a phrase's places in braces become the key or button of the device in use, and which
 * of those names then pass through the translator's lookup.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/DeviceWords.hpp"

namespace vl {
namespace {

TEST(DeviceWordsTest, EachPlaceIsTheKeyOrTheButtonOfTheDevice) {
    struct Case {
        const char* place;
        const char* keyboard;
        const char* pad;
    };
    const Case cases[] = {
        {"confirm", "Enter", "A"}, {"back", "Escape", "B"},
        {"jump", "C", "RB"},       {"move", "the arrows", "the d-pad"},
        {"next", "Tab", "Back"},   {"takeback", "Z", "X"},
        {"intents", "I", "Y"},     {"menu", "Escape", "Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The square brackets are plain text and must come through untouched; only the braces and
        // the name in them are replaced.
        const Phrase said = Phrase("[{" + std::string(c.place) + "}]");
        EXPECT_EQ(English(NamedForDevice(said, InputDevice::Keyboard)), "[" + std::string(c.keyboard) + "]");
        EXPECT_EQ(English(NamedForDevice(said, InputDevice::Pad)), "[" + std::string(c.pad) + "]");
    }
}

// Names of keys are the translator's; what a pad has printed on it is not.
TEST(DeviceWordsTest, KeyNamesAreLookedUpAndPadLettersAreNot) {
    const auto look = [](const std::string& text) { return "<" + text + ">"; };
    const Phrase said = Phrase("{confirm} {jump}");
    // The inner marks come from looking up "Enter", the outer ones from looking up the phrase
    // itself. The key C stays bare, as the pad's letters do.
    EXPECT_EQ(ShownPhrase(NamedForDevice(said, InputDevice::Keyboard), look), "<<Enter> C>");
    EXPECT_EQ(ShownPhrase(NamedForDevice(said, InputDevice::Pad), look), "<A RB>");
}

}  // namespace
}  // namespace vl
