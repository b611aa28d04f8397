#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vl {

// A minimal PNG encoder for screenshots: 8-bit RGBA, no filtering, deflate "stored" blocks.
// Files are larger than a real compressor makes, but any viewer reads them.
// `pixels` are 0xRRGGBBAA, row 0 at the top.
std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> pixels);
// Writes the file; the error text, or "" on success.
std::string WritePng(const std::filesystem::path& file, int width, int height,
                     std::span<const std::uint32_t> pixels);

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

}  // namespace vl
