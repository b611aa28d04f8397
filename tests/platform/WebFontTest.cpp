// The browser's text: the desktop's font rasterised with stb_truetype, lines broken as SDL_ttf
// breaks them, and any bytes at all drawn without reading or writing outside the bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>

#include "platform/web/WebFont.hpp"

namespace vl {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::unique_ptr<WebFont> LoadFont() {
    auto font = WebFont::Load(kFont);
    EXPECT_TRUE(font) << font.error();
    return font ? std::move(*font) : nullptr;
}

// The columns holding any ink in the rows [top, bottom).
std::pair<int, int> InkColumns(const TextBitmap& b, int top, int bottom) {
    int left = b.width, right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.coverage[static_cast<std::size_t>(y) * b.width + x] > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(WebFontTest, AFileThatIsNoFontIsRefused) {
    EXPECT_FALSE(WebFont::Load("/no/such/font.ttf"));
    const std::string notFont = ::testing::TempDir() + "/not-a-font.ttf";
    std::ofstream(notFont) << "hello, this is not a TrueType file at all";
    EXPECT_FALSE(WebFont::Load(notFont));
}

TEST(WebFontTest, LinesBreakAtNewlinesAndSpacesOnlyWhenTheBoxIsTooNarrow) {
    auto font = LoadFont();
    ASSERT_TRUE(font);
    const TextBitmap one = font->Render("Hello world", 24, 10000, 0.5f);
    ASSERT_GT(one.width, 0);
    const int lineHeight = one.height;
    EXPECT_GT(std::accumulate(one.coverage.begin(), one.coverage.end(), 0), 0);

    // A box as wide as the wider word: one word a line.
    const int box =
        std::max(font->Render("Hello", 24, 10000, 0.5f).width, font->Render("world", 24, 10000, 0.5f).width);
    const TextBitmap wrapped = font->Render("Hello world", 24, box, 0.5f);
    EXPECT_GT(wrapped.height, lineHeight * 3 / 2);  // two lines
    EXPECT_LT(wrapped.height, lineHeight * 5 / 2);
    EXPECT_LE(wrapped.width, box);

    const TextBitmap broken = font->Render("A\nB", 24, 10000, 0.5f);
    EXPECT_EQ(broken.height, wrapped.height);  // a line break makes two lines however wide the box
    EXPECT_EQ(font->Render("\n", 24, 100, 0.5f).height, wrapped.height);

    // One word wider than the box is cut between letters, each piece no wider than the box.
    const TextBitmap word = font->Render("Unbreakableword", 24, 60, 0.0f);
    EXPECT_LE(word.width, 60);
    EXPECT_GT(word.height, lineHeight * 2);
}

TEST(WebFontTest, ShortLinesSitLeftOrRightInTheWidestOne) {
    auto font = LoadFont();
    ASSERT_TRUE(font);
    const TextBitmap left = font->Render("I\nWWWWWW", 24, 10000, 0.0f);
    const TextBitmap right = font->Render("I\nWWWWWW", 24, 10000, 1.0f);
    ASSERT_EQ(left.width, right.width);
    const int firstLine = left.height / 2;
    EXPECT_LT(InkColumns(left, 0, firstLine).second, left.width / 4);
    EXPECT_GT(InkColumns(right, 0, firstLine).first, right.width * 3 / 4);
}

TEST(WebFontTest, AnyBytesAtAnySizeStayInsideTheBitmap) {
    auto font = LoadFont();
    ASSERT_TRUE(font);
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::string bytes(static_cast<std::size_t>(random() % 3000), '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        const int pixels = 1 + static_cast<int>(random() % 400);
        const int box = static_cast<int>(random() % 2000) - 10;
        const TextBitmap b = font->Render(bytes, pixels, box, 0.5f);
        EXPECT_LE(b.width, WebFont::kMaxWidth);
        EXPECT_LE(b.height, WebFont::kMaxHeight);
        EXPECT_EQ(b.coverage.size(), static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height));
    }
    EXPECT_EQ(font->Render("", 24, 100, 0.5f).width, 0);
    EXPECT_EQ(font->Render("x", 0, 100, 0.5f).width, 0);
}

}  // namespace
}  // namespace vl
