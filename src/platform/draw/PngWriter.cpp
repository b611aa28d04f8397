/*
 * Packs pixels into PNG bytes in memory and can store them as a file. The encoder hands its output
 * to a callback that grows a vector, so all file access stays in WritePng. Encoding comes before
 * opening, so a rejected picture leaves an existing file untouched.
 */
#include "platform/draw/PngWriter.hpp"

#include <fstream>
#include <limits>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace vl {

std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const std::uint32_t> pixels) {
    // Dividing the limit by 4 and then by height checks the byte count width * height * 4 without
    // overflowing an int.
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 4 / height ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return {};
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    // Shifting from the top makes the order independent of the machine: 0x11223344 becomes bytes
    // 11, 22, 33, 44.
    for (const std::uint32_t p : pixels)
        for (int shift = 24; shift >= 0; shift -= 8)
            rgba.push_back(static_cast<std::uint8_t>(p >> shift));
    std::vector<std::uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) return {};
    return png;
}

std::string WritePng(const std::filesystem::path& file, int width, int height,
                     std::span<const std::uint32_t> pixels) {
    const auto png = EncodePng(width, height, pixels);
    if (png.empty()) return "no picture to write";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + file.string();
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes buffered bytes, so a late write failure shows in the check below.
    out.close();
    if (!out) return "cannot write " + file.string();
    return "";
}

}  // namespace vl
