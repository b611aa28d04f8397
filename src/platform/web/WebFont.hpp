#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Expected.hpp"

namespace vl {

// One line of text drawn in white: each byte is the coverage of its pixel, row 0 at the top.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
};

// The game's TrueType font, rasterised with stb_truetype the way the desktop's SDL_ttf does:
// `pixels` is the em size, the bitmap is as tall as the font's ascent and descent.
class WebFont {
public:
    static Expected<std::unique_ptr<WebFont>> Load(const std::filesystem::path& file);
    ~WebFont();
    WebFont(const WebFont&) = delete;
    WebFont& operator=(const WebFont&) = delete;

    // UTF-8 text; malformed bytes show as the font's missing-glyph box. Nothing for empty text.
    TextBitmap Render(std::string_view utf8, int pixels) const;

    // Longer texts are cut: no line of the game comes near it, and it bounds the bitmap.
    static constexpr std::size_t kMaxCodepoints = 512;
    static constexpr int kMaxWidth = 8192;

private:
    WebFont() = default;
    struct Face;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<Face> face_;
};

}  // namespace vl
