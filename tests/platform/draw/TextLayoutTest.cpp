/*
 * Tests how texts are fitted into boxes and how the long language lengthens them. Each fixture
 * test fits with its own TextLayout on the default font, and ExpectInside measures the result
 * again, line by line, with the metrics of that same font. The layout without a font and the
 * language functions are tested outside the fixture, as they need no loaded font.
 */
#include <gtest/gtest.h>

#include "platform/core/Utf8.hpp"
#include "platform/draw/TextLanguage.hpp"
#include "platform/draw/TextLayout.hpp"

namespace vl {
namespace {

// Widths and letter counts go by code points, not bytes: "ö" is two bytes of UTF-8 but one
// char32_t here.
std::u32string Decoded(const std::string& text) {
    const std::vector<char32_t> d = DecodeUtf8(text, 1000);
    return {d.begin(), d.end()};
}

class TextLayoutTest : public ::testing::Test {
protected:
    TextLayout layout{DefaultFontFile(VORLANS_DATA_DIR)};
    const FontMetrics& font() { return *layout.Font(); }

    // Every line of the fit is as wide as the box allows, and the block as tall.
    void ExpectInside(const TextFit& fit, float w, float h) {
        EXPECT_TRUE(fit.fits);
        EXPECT_LE(fit.height, h);
        std::size_t at = 0;
        // Equality is let through so that an empty last line is measured too. For "ab\ncd" at goes
        // 0, 3, 6 and the loop ends past size 5; after the last break find gives npos, which min
        // turns into the end of the text.
        while (at <= fit.text.size()) {
            const std::size_t end = std::min(fit.text.find('\n', at), fit.text.size());
            EXPECT_LE(font().LineWidth(Decoded(fit.text.substr(at, end - at)), fit.pixels), w) << fit.text;
            at = end + 1;
        }
    }
};

TEST_F(TextLayoutTest, ATextThatFitsKeepsItsSizeAndItsLine) {
    ASSERT_NE(layout.Font(), nullptr);
    const TextFit fit = layout.Fit("Resume", 34, 440, 84);
    EXPECT_EQ(fit.text, "Resume");
    EXPECT_EQ(fit.pixels, 34);
    EXPECT_TRUE(fit.fits);
    EXPECT_GT(fit.width, 50);
    EXPECT_LT(fit.width, 200);
}

TEST_F(TextLayoutTest, TextsAreBrokenAtSpacesThenShrunkThenCutToStayInTheirBox) {
    struct Case {
        const char* text;
        float pixels, w, h;
        bool wraps, shrinks;
    };
    const Case cases[] = {
        {"Ah. A morning walk through my own forest. How terribly good of me.", 28, 900, 80, true, false},
        {"Highlight Markings: Off", 36, 260, 70, true, true},
        {"Load Saved Game", 51, 380, 68, false, true},
        {"Highwayman", 34, 50, 60, true, true},  // one word: cut once no size keeps it whole
        {"You have finished the tutorial.\nSkip it this time?", 34, 620, 100, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextFit fit = layout.Fit(c.text, c.pixels, c.w, c.h);
        ExpectInside(fit, c.w, c.h);
        EXPECT_EQ(fit.text.find('\n') != std::string::npos, c.wraps);
        EXPECT_EQ(fit.pixels < c.pixels, c.shrinks);
        // kSmallest is a share of the size asked for, not a size in pixels, so the floor differs
        // from case to case.
        EXPECT_GE(fit.pixels, c.pixels * TextLayout::kSmallest);
        // Only breaks were added: the words are the text's own.
        std::string words = fit.text;
        // A break that took the place of a space turns back into it; the original gets the same
        // treatment because one case brings a break of its own.
        std::replace(words.begin(), words.end(), '\n', ' ');
        std::string original = c.text;
        std::replace(original.begin(), original.end(), '\n', ' ');
        // A word broken in its middle has a break where the original has no space, so it can't
        // pass this comparison.
        if (!std::string_view(c.text).starts_with("Highwayman")) {
            EXPECT_EQ(words, original);
        }
    }
}

TEST_F(TextLayoutTest, ABoxTooSmallForAnySizeIsReportedNotOverrun) {
    const TextFit fit = layout.Fit("Adventure from a seed", 32, 60, 10);
    EXPECT_FALSE(fit.fits);
    EXPECT_GE(fit.pixels, 32 * TextLayout::kSmallest);
}

TEST_F(TextLayoutTest, ACharacterTheFontLacksIsToldOnceWhateverTextAsksForIt) {
    std::vector<std::string> told;
    layout.SetMissingGlyphWarning([&](const std::string& line) { told.push_back(line); });
    layout.Fit("Straße, señor, \u00bfqué?", 24, 400, 100);  // Latin-1: all drawn
    EXPECT_TRUE(told.empty());
    // Three missing characters in two texts, but U+5973 comes twice: two warnings in all, each
    // character's quoting the text that first asked for it.
    layout.Fit("Queen \u5973\u738b", 24, 400, 100);
    layout.Fit("\u5973 again", 24, 400, 100);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], "Font error: the font has no U+5973, drawn as a box, in \"Queen \u5973\u738b\"");
    EXPECT_NE(told[1].find("U+738B"), std::string::npos);
}

TEST(TextLayoutFontTest, WithoutAFontTextsStayAsTheyAre) {
    TextLayout none("/no/such/font.ttf");
    EXPECT_EQ(none.Font(), nullptr);
    // With no font, fits is true even for a box of 10 by 10, so it doesn't prove that the text was
    // measured.
    const TextFit fit = none.Fit("Load Saved Game", 34, 10, 10);
    EXPECT_EQ(fit.text, "Load Saved Game");
    EXPECT_EQ(fit.pixels, 34);
    EXPECT_TRUE(fit.fits);
}

TEST(TextLanguageTest, TheLongLanguageMakesEveryWordLongerWithAccentedCapitals) {
    EXPECT_EQ(ShownText(TextLanguage::Plain, "Load Saved Game"), "Load Saved Game");
    // The two letters added to a word are its first two again, as accented capitals: "Load"
    // becomes "Ĺöáď" followed by "ĹÖ".
    const std::string shown = ShownText(TextLanguage::Long, "Load Saved Game\nSeed 42");
    const std::u32string text = Decoded(shown);
    // "Load" 4 letters + 2, "Saved" 5 + 2, "Game" 4 + 2, "Seed" 4 + 2; digits, the space and the
    // line break stay.
    EXPECT_EQ(text, Decoded("Ĺöáď"
                            "ĹÖ Šávéď"
                            "ŠÅ Ĝámé"
                            "ĜÅ\nŠééď"
                            "ŠÉ 42"));
    const std::size_t plainLetters = std::string("LoadSavedGameSeed").size();
    std::size_t letters = 0;
    for (char32_t c : text)
        letters += (c != U' ' && c != U'\n' && (c < U'0' || c > U'9'));
    // At least 1.4 times as long, in whole numbers: 17 plain letters become 25, and 250 is no less
    // than 238.
    EXPECT_GE(letters * 10, plainLetters * 14);
    EXPECT_EQ(TextLanguageNamed("long"), TextLanguage::Long);
    EXPECT_EQ(TextLanguageNamed("Klingon"), std::nullopt);
}

}  // namespace
}  // namespace vl
