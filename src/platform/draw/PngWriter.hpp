#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vl {

// Screenshots as PNG, compressed by stb_image_write. `pixels` are 0xRRGGBBAA, row 0 at the top.
// Nothing when the pixels do not make a width × height picture.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> pixels);
// Writes the file; the error text, or "" on success.
std::string WritePng(const std::filesystem::path& file, int width, int height,
                     std::span<const std::uint32_t> pixels);

}  // namespace vl
