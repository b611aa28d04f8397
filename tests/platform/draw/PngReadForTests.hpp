#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vl::test {

// A PNG read back with stb_image, so tests can look at screenshots pixel by pixel.
struct DecodedPng {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBBAA
    std::string error;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

DecodedPng DecodePng(std::span<const std::uint8_t> png);

}  // namespace vl::test
