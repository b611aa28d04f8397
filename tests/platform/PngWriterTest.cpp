/*
 * Tests the PNG writer from its checksums up to whole pictures. The checksums are compared with
 * known values and with a plain reference loop, then a generated picture goes through EncodePng
 * and back through the test decoder, which verifies the same checksums again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/PngReadForTests.hpp"
#include "platform/draw/PngWriter.hpp"

namespace vl {
namespace {

std::span<const std::uint8_t> Bytes(const char* text) {
    return {reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)};
}

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("")), 0u);
    EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(Adler32(Bytes("")), 1u);
    // Long runs of 0xFF are where a missing modulo overflows.
    std::vector<std::uint8_t> ff(100000, 0xFF);
    // The reference reduces both sums after every byte, so neither can overflow.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : ff) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Adler32(ff), (b << 16) | a);
}

TEST(PngWriterTest, RoundTripsThroughEveryChunkAndBlock) {
    // 200 × 120 RGBA is 96 120 bytes of scanlines: two stored blocks.
    const int w = 200, h = 120;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // The multiplication spreads the index over all the bits, so swapped or shifted pixels would
    // show up. The 0x80 keeps alpha at 128 or more.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) | 0x80;
    const auto png = EncodePng(w, h, pixels);
    const test::DecodedPng decoded = test::DecodePng(png);
    ASSERT_TRUE(decoded.error.empty()) << decoded.error;
    EXPECT_EQ(decoded.width, w);
    EXPECT_EQ(decoded.height, h);
    EXPECT_EQ(decoded.pixels, pixels);
}

TEST(PngWriterTest, RefusesPicturesThatDoNotAddUp) {
    std::vector<std::uint32_t> four(4);
    // Four pixels do not fit 3 × 1. They do fit 2 × 2 below, so there the failure comes from the
    // path and is returned as text.
    EXPECT_TRUE(EncodePng(3, 1, four).empty());
    EXPECT_TRUE(EncodePng(0, 0, {}).empty());
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 2, 2, four).empty());
}

}  // namespace
}  // namespace vl
