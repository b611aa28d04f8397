/*
 * Turns PNG bytes in memory into one packed integer per pixel through a private, PNG-only build of
 * stb_image, handing a failure back as text in the result.
 */
#include "platform/draw/PngReadForTests.hpp"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace vl::test {

DecodedPng DecodePng(std::span<const std::uint8_t> png) {
    DecodedPng out;
    int channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &out.width, &out.height,
                                          &channels, 4);
    if (!rgba) {
        out.error = stbi_failure_reason();
        return out;
    }
    const std::size_t count = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
    out.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const stbi_uc* px = rgba + 4 * i;
        // Packing by shifts gives the same value on either byte order: the bytes 0x20, 0x30, 0x40,
        // 0xFF become 0x203040FF.
        out.pixels.push_back((std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) |
                             (std::uint32_t{px[2]} << 8) | px[3]);
    }
    stbi_image_free(rgba);
    return out;
}

}  // namespace vl::test
