// The browser backend's arithmetic, which needs no browser: how the logical screen sits in the
// canvas, where a drawn picture's corners land, and how text bytes become characters.
#include <gtest/gtest.h>

#include "platform/core/Utf8.hpp"
#include "platform/web/ScreenFit.hpp"

namespace vl {
namespace {

TEST(ScreenFitTest, WidePhonesGetWiderScreensAndOthersGetBars) {
    struct Case {
        int w, h;
        int logicalWidth;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {2532, 1170, 1558, 1.625f, 0, 0},         // a phone lying sideways: no bars at all
        {1920, 1080, 1280, 1.5f, 0, 0},           // 16:9
        {1024, 768, 1280, 0.8f, 0, 96},           // 4:3 tablet: bars above and below
        {2000, 500, 1728, 500.0f / 720, 400, 0},  // wider than any board needs: bars at the sides
        {0, 0, 1280, 1, 0, 0},                    // no canvas yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const ScreenFit fit = ScreenFit::For(c.w, c.h);
        EXPECT_EQ(fit.logicalWidth, c.logicalWidth);
        EXPECT_EQ(fit.logicalHeight, 720);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(fit.offsetY, c.offsetY);
        if (c.w > 0) {
            // The logical screen fits inside the canvas, and a touch maps back to where it was drawn.
            EXPECT_LE(fit.offsetX * 2 + fit.logicalWidth * fit.scale, c.w + 0.01f);
            EXPECT_LE(fit.offsetY * 2 + fit.logicalHeight * fit.scale, c.h + 0.01f);
            const Vec2 back = fit.ToLogical(fit.ToReal({640, 360}));
            EXPECT_NEAR(back.x, 640, 1e-3);
            EXPECT_NEAR(back.y, 360, 1e-3);
        }
    }
}

TEST(ScreenFitTest, CornersTurnClockwiseAboutTheItemsCentrePoint) {
    ScreenFit fit;
    fit.scale = 2;
    fit.offsetX = 5;
    DrawItem item;
    item.dest = {10, 20, 30, 40};
    auto corners = ItemCorners(item, fit);
    EXPECT_EQ(corners[0], Vec2(25, 40));
    EXPECT_EQ(corners[2], Vec2(85, 120));

    // A quarter turn about the middle of the top edge: the top left corner swings up and right.
    fit = ScreenFit{};
    item.center = {15, 0};
    item.angle = 90;
    corners = ItemCorners(item, fit);
    const Vec2 expected[4] = {{25, 5}, {25, 35}, {-15, 35}, {-15, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3) << i;
    }
}

TEST(Utf8Test, DecodesCharactersAndReplacesEachFault) {
    const char32_t bad = U'\uFFFD';
    struct Case {
        const char* bytes;
        std::u32string chars;
    };
    const Case cases[] = {
        {"Ab 7", U"Ab 7"},
        {"\xC3\xA9\xE2\x86\x92\xF0\x9F\x91\x91", U"\u00E9\u2192\U0001F451"},  // é → 👑
        {"\xE2\x86", {bad}},                                                  // cut off at the end
        {"\xE2"
         "A",
         {bad, U'A'}},                // broken by a new character
        {"\xC0\xAF", {bad}},          // overlong '/'
        {"\xED\xA0\x80", {bad}},      // a surrogate
        {"\xF4\x90\x80\x80", {bad}},  // past U+10FFFF
        {"\xFF\x80"
         "a",
         {bad, bad, U'a'}},  // no lead byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::vector<char32_t> got = DecodeUtf8(c.bytes, 100);
        EXPECT_EQ(std::u32string(got.begin(), got.end()), c.chars);
    }
    EXPECT_EQ(DecodeUtf8("abcdef", 3).size(), 3u);
}

}  // namespace
}  // namespace vl
