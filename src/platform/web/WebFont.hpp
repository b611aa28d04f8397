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
// `pixels` is the em size, a line is as tall as the font's ascent and descent. Text with line
// breaks, or wider than the box, is wrapped at spaces (inside a word only when it alone is too
// wide), each line placed left, centred or right (`align` 0, 0.5 or 1) in the widest one.
class WebFont {
public:
    static Expected<std::unique_ptr<WebFont>> Load(const std::filesystem::path& file);
    ~WebFont();
    WebFont(const WebFont&) = delete;
    WebFont& operator=(const WebFont&) = delete;

    // UTF-8 text; malformed bytes show as the font's missing-glyph box. Nothing for empty text.
    TextBitmap Render(std::string_view utf8, int pixels, int boxWidth, float align) const;

    // Longer texts are cut: no line of the game comes near it, and it bounds the bitmap.
    static constexpr std::size_t kMaxCodepoints = 512;
    static constexpr int kMaxWidth = 8192;
    static constexpr int kMaxHeight = 8192;

private:
    WebFont() = default;
    struct Face;
    struct Line {
        std::size_t from = 0, to = 0;  // glyphs of the text
        float width = 0;
    };
    float Width(const std::vector<int>& glyphs, std::size_t from, std::size_t to, float scale) const;
    std::vector<Line> Wrap(const std::vector<char32_t>& text, const std::vector<int>& glyphs, float scale,
                           int boxWidth) const;
    std::vector<unsigned char> bytes_;
    std::unique_ptr<Face> face_;
};

}  // namespace vl
