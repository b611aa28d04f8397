/*
 * Checks the PNG encoder by decoding its output and comparing pixels, then checks the file size of
 * a nearly flat picture and the answer to sizes that do not match the pixels given.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/PngReadForTests.hpp"
#include "platform/draw/PngWriter.hpp"

namespace vl {
namespace {

TEST(PngWriterTest, RoundTripsEveryPixel) {
    const int w = 200, h = 120;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // The multiplier scatters the values so neighbours differ, and setting 0x80 keeps alpha at 128
    // or more.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0x80;
    const auto png = EncodePng(w, h, pixels);
    const test::DecodedPng decoded = test::DecodePng(png);
    ASSERT_TRUE(decoded.error.empty()) << decoded.error;
    EXPECT_EQ(decoded.width, w);
    EXPECT_EQ(decoded.height, h);
    EXPECT_EQ(decoded.pixels, pixels);
}

TEST(PngWriterTest, AFlatFrameCompresses) {
    // What the board's screenshots mostly are: large areas of one colour.
    const int w = 1280, h = 720;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0x203040FFu);
    for (int x = 0; x < w; ++x)
        pixels[static_cast<std::size_t>(h / 2) * w + x] = 0xFFFFFFFFu;
    const auto png = EncodePng(w, h, pixels);
    // The raw pixels take 1280 × 720 × 4 = 3,686,400 bytes, so the file must stay below 184,320.
    EXPECT_LT(png.size(), pixels.size() * 4 / 20);  // a stored encoder writes more than all of it
    EXPECT_EQ(test::DecodePng(png).pixels, pixels);
}

TEST(PngWriterTest, RefusesPicturesThatDoNotAddUp) {
    std::vector<std::uint32_t> four(4);
    EXPECT_TRUE(EncodePng(3, 1, four).empty());
    EXPECT_TRUE(EncodePng(0, 0, {}).empty());
    // Four pixels do fit 2 × 2, so here it is the path that fails, reported as a non-empty text.
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 2, 2, four).empty());
}

}  // namespace
}  // namespace vl
