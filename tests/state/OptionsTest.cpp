/*
 * Checks that options survive a trip through storage and that bad JSON costs no more than the
 * setting it spoils. One test saves a changed Options into a MemoryStorage and loads it back; the
 * other feeds text straight to FromJson. Both read the optional why string, which stays empty when
 * nothing was refused.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "state/Options.hpp"

namespace vl {
namespace {

TEST(OptionsTest, SavedOptionsReadBackAndAMissingFileGivesTheDefaults) {
    MemoryStorage storage;
    Log log;
    EXPECT_EQ(Options::Load(storage), Options{});

    Options chosen;
    chosen.HighlightMarkings = true;
    chosen.TextScale = 1.25f;
    chosen.ReducedMotion = true;
    chosen.AnimationSpeed = 4;
    chosen.SkipEnemyAnimations = true;
    chosen.DialogueTapCompletesSentence = true;
    chosen.ShowIntents = true;
    chosen.HoldForForecast = true;
    chosen.Language = "de";
    ASSERT_TRUE(chosen.Save(storage, log));
    std::string why;
    EXPECT_EQ(Options::Load(storage, &why), chosen);
    EXPECT_EQ(why, "");
    EXPECT_TRUE(log.TakeNew().empty());
}

TEST(OptionsTest, DamagedOrUnofferedValuesFallBackToTheirDefaults) {
    struct Case {
        const char* text;
        Options expected;
        bool refused;
    };
    Options fast;
    fast.AnimationSpeed = 2;
    Options marked;
    marked.HighlightMarkings = true;
    Options spanish;
    spanish.Language = "es";
    // 4294967298 is 2^32 + 2, so cutting it to 32 bits would give the offered speed 2; 1e400 is
    // beyond the range of a double. Both must be refused, not converted.
    const Case cases[] = {
        {"", Options{}, true},
        {"[1, 2]", Options{}, true},
        {"{\"AnimationSpeed\": 2", Options{}, true},  // cut short
        {"{\"AnimationSpeed\": 2}", fast, false},
        {"{\"AnimationSpeed\": 3}", Options{}, true},
        {"{\"AnimationSpeed\": 1e400}", Options{}, true},
        {"{\"AnimationSpeed\": 4294967298}", Options{}, true},
        {"{\"AnimationSpeed\": \"2\"}", Options{}, true},
        {"{\"TextScale\": 0.01}", Options{}, true},
        {"{\"Language\": \"es\"}", spanish, false},
        {"{\"Language\": \"../../etc\"}", Options{}, true},
        {"{\"Language\": 7}", Options{}, true},
        // One bad value keeps the good ones beside it; unknown names are for later versions.
        {"{\"HighlightMarkings\": true, \"ReducedMotion\": 1, \"Colours\": 3}", marked, true},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Options::FromJson(c.text, &why), c.expected) << c.text;
        // A refusal shows as a non-empty why, even when good values beside the bad one were kept,
        // as in the last case.
        EXPECT_EQ(!why.empty(), c.refused) << c.text << ": " << why;
    }
}

}  // namespace
}  // namespace vl
