/*
 * Turns PNG bytes back into pixels in three passes: it walks the chunks and joins their IDAT data,
 * unpacks the stored deflate blocks into scanlines, then packs each scanline into 32-bit pixels.
 * Each pass checks its sizes or checksums before the next one relies on them. The first fault ends
 * the work and is returned as text in the result.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/draw/PngWriter.hpp"

namespace vl::test {

// Reads back what EncodePng writes (RGBA, unfiltered, stored deflate blocks), checking every
// checksum, so tests can look at screenshots pixel by pixel.
struct DecodedPng {
    // These may already be set when decoding fails later, so look at error first; it is empty on
    // success.
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    // Rows run from the top, and a pixel reads as 0xRRGGBBAA. There is no range check on x or y.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline DecodedPng DecodePng(std::span<const std::uint8_t> png) {
    DecodedPng out;
    // PNG stores its numbers with the high byte first. The caller must make sure that four bytes
    // are there.
    auto u32 = [&](std::size_t at) {
        return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
               (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    };
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(kSignature, kSignature + 8, png.begin()))
        return out.error = "no signature", out;
    std::vector<std::uint8_t> z;
    std::size_t at = 8;
    bool ended = false;
    // Twelve bytes is the smallest chunk: length, type and CRC with no data between them.
    while (at + 12 <= png.size() && !ended) {
        const std::uint32_t length = u32(at);
        if (at + 12 + length > png.size()) return out.error = "chunk past the end", out;
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The CRC covers type and data but not the length. For a 13-byte IHDR at offset 8 it spans
        // 17 bytes from offset 12 and is stored at 29.
        if (Crc32(png.subspan(at + 4, length + 4)) != u32(at + 8 + length))
            return out.error = "bad CRC in " + type, out;
        const auto data = png.subspan(at + 8, length);
        if (type == "IHDR") {
            out.width = static_cast<int>(u32(at + 8));
            out.height = static_cast<int>(u32(at + 12));
            if (data[8] != 8 || data[9] != 6) return out.error = "not 8-bit RGBA", out;
        } else if (type == "IDAT") {
            // The zlib stream may be split over several IDAT chunks, so it is unpacked only once
            // they are joined.
            z.insert(z.end(), data.begin(), data.end());
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended) return out.error = "no IEND", out;
    // The two header bytes, read as one number, must divide by 31: 0x78 0x01 is 30721 = 31 * 991.
    // Six bytes are the header plus the closing Adler-32.
    if (z.size() < 6 || (z[0] * 256 + z[1]) % 31 != 0) return out.error = "bad zlib header", out;
    std::vector<std::uint8_t> raw;
    std::size_t p = 2;
    for (bool last = false; !last;) {
        if (p + 5 > z.size()) return out.error = "truncated block", out;
        last = z[p] & 1;
        if ((z[p] >> 1) != 0) return out.error = "not a stored block", out;
        // Deflate stores these lengths low byte first, unlike the PNG fields. The second is the
        // complement of the first, so 5 pairs with 0xFFFA.
        const unsigned n = z[p + 1] | (z[p + 2] << 8), nn = z[p + 3] | (z[p + 4] << 8);
        if ((n ^ 0xFFFF) != nn || p + 5 + n > z.size()) return out.error = "bad block length", out;
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(p + 5 + n));
        p += 5 + n;
    }
    if (p + 4 != z.size()) return out.error = "no Adler-32 at the end", out;
    const std::uint32_t adler = (std::uint32_t{z[p]} << 24) | (std::uint32_t{z[p + 1]} << 16) |
                                (std::uint32_t{z[p + 2]} << 8) | z[p + 3];
    if (Adler32(raw) != adler) return out.error = "bad Adler-32", out;
    // Each scanline has a filter byte in front of its pixels: a width of 200 gives 801 bytes.
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4 + 1;
    if (raw.size() != stride * static_cast<std::size_t>(out.height))
        return out.error = "wrong amount of pixel data", out;
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row = raw.data() + stride * static_cast<std::size_t>(y);
        if (row[0] != 0) return out.error = "filtered scanline", out;
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* px = row + 1 + 4 * x;
            out.pixels.push_back((std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) |
                                 (std::uint32_t{px[2]} << 8) | px[3]);
        }
    }
    return out;
}

}  // namespace vl::test
