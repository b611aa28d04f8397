/*
 * Turns a string into a bitmap of pixel coverage with stb_truetype. Load reads the font and keeps
 * its bytes for as long as the object lives; Render decodes the text, maps it to glyphs, has Wrap
 * split it into lines and then paints glyph by glyph. The text and glyph arrays share their
 * indices, so a Line is just a range valid in both. Wrap measures with Width, which adds up
 * advances and kerning exactly as Render moves its pen, so the two must change together.
 */
#include "platform/web/WebFont.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Utf8.hpp"
#include "platform/core/WholeFile.hpp"

namespace vl {

// Defined here so that stb_truetype stays out of the header.
struct WebFont::Face {
    stbtt_fontinfo info{};
};

Expected<std::unique_ptr<WebFont>> WebFont::Load(const std::filesystem::path& file) {
    using Result = Expected<std::unique_ptr<WebFont>>;
    auto bytes = ReadWholeFile(file);
    if (!bytes) return Result::Fail("cannot open the font " + file.string());
    std::unique_ptr<WebFont> font(new WebFont());
    // The bytes are copied into the object before the font is opened, because stbtt_fontinfo keeps
    // a pointer to them. They must not be moved or changed afterwards.
    font->bytes_.assign(bytes->begin(), bytes->end());
    font->face_ = std::make_unique<Face>();
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes_.data(), 0);
    if (font->bytes_.size() < 12 || offset < 0 ||
        !stbtt_InitFont(&font->face_->info, font->bytes_.data(), offset))
        return Result::Fail("not a TrueType font: " + file.string());
    return font;
}

// Has to stand where Face is complete, or unique_ptr could not delete it.
WebFont::~WebFont() = default;

// Kerning counts only between glyphs inside the range, so a line starts afresh. Advances of 500
// and 600 units with a kerning of -50 at scale 0.02 give 10 - 1 + 12 = 21 pixels.
float WebFont::Width(const std::vector<int>& glyphs, std::size_t from, std::size_t to, float scale) const {
    const stbtt_fontinfo& info = face_->info;
    float width = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from)
            width += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info, glyphs[i - 1], glyphs[i]));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyphs[i], &advance, &bearing);
        width += scale * static_cast<float>(advance);
    }
    return width;
}

std::vector<WebFont::Line> WebFont::Wrap(const std::vector<char32_t>& text, const std::vector<int>& glyphs,
                                         float scale, int boxWidth) const {
    std::vector<Line> lines;
    const auto limit = static_cast<float>(std::max(boxWidth, 1));
    auto add = [&](std::size_t from, std::size_t to) {
        std::size_t end = to;
        while (end > from && text[end - 1] == U' ')  // trailing spaces take no room in the line
            --end;
        lines.push_back({from, end, Width(glyphs, from, end, scale)});
    };
    const bool fits = std::find(text.begin(), text.end(), U'\n') == text.end() &&
                      Width(glyphs, 0, glyphs.size(), scale) <= limit;
    if (fits) {
        lines.push_back({0, glyphs.size(), Width(glyphs, 0, glyphs.size(), scale)});
        return lines;
    }
    std::size_t start = 0;
    // The "<=" gives a text that ends in a line break its empty last line: for "ab\n" the second
    // round starts at 3, the text's size, and adds the range 3 to 3.
    while (start <= text.size()) {
        const std::size_t paragraphEnd =
            std::find(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), U'\n') - text.begin();
        std::size_t from = start;
        do {
            std::size_t to = from, lastSpace = from;
            // At least one glyph is taken before the width can stop the loop, so even a box of one
            // pixel makes progress.
            while (to < paragraphEnd) {
                // A space may hang past the edge: it ends the line and takes no room.
                if (to > from && text[to] != U' ' && Width(glyphs, from, to + 1, scale) > limit) break;
                if (text[to] == U' ') lastSpace = to;
                ++to;
            }
            // If "one two" overflows at the "w", `to` is 5 and lastSpace 3: the line is "one" and
            // the next starts at 4. With no space after the line's start, the word itself is split
            // at `to`.
            if (to < paragraphEnd && lastSpace > from) {  // break at the last space, which is dropped
                add(from, lastSpace);
                from = lastSpace + 1;
            } else {
                add(from, to);
                from = to;
            }
        } while (from < paragraphEnd);
        start = paragraphEnd + 1;
    }
    return lines;
}

TextBitmap WebFont::Render(std::string_view utf8, int pixels, int boxWidth, float align) const {
    TextBitmap out;
    const std::vector<char32_t> text = DecodeUtf8(utf8, kMaxCodepoints);
    if (text.empty() || pixels <= 0) return out;
    const stbtt_fontinfo& info = face_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    // Rounding away from the baseline on both sides keeps the extremes inside the line: an ascent
    // of 18.2 and a descent of -4.6 pixels give 19 + 5 = 24 rows.
    const int baseline = static_cast<int>(std::ceil(ascent * scale));
    const int lineHeight = baseline - static_cast<int>(std::floor(descent * scale));
    const int lineSkip = std::max(1, static_cast<int>(std::lround((ascent - descent + lineGap) * scale)));
    if (lineHeight <= 0) return out;

    std::vector<int> glyphs(text.size());
    std::transform(text.begin(), text.end(), glyphs.begin(), [&](char32_t cp) {
        // The line break's 0 only holds its place in the array; Wrap leaves it out of the lines.
        return cp == U'\n' ? 0 : stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    });
    const std::vector<Line> lines = Wrap(text, glyphs, scale, boxWidth);
    float widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    out.width = std::clamp(static_cast<int>(std::ceil(widest)), 1, kMaxWidth);
    out.height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
    if (out.height > kMaxHeight) return {};
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);

    std::vector<unsigned char> glyphPixels;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float pen = std::floor((static_cast<float>(out.width) - line.width) * std::clamp(align, 0.0f, 1.0f));
        const int lineTop = static_cast<int>(n) * lineSkip;
        for (std::size_t i = line.from; i < line.to; ++i) {
            if (i > line.from)
                pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info, glyphs[i - 1], glyphs[i]));
            const float whole = std::floor(pen);
            // The pen's fraction goes into the rasteriser instead of being rounded off, so spacing
            // stays even: at 12.75 the glyph is drawn at column 12, shifted by 0.75.
            const float shift = pen - whole;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyphs[i], &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&info, glyphs[i], scale, scale, shift, 0, &x0, &y0, &x1, &y1);
            // Must come before the `continue` below: a space has no pixels but still moves the
            // pen.
            pen += scale * static_cast<float>(advance);
            const int w = x1 - x0, h = y1 - y0;
            if (w <= 0 || h <= 0 || w > kMaxWidth || h > 4 * lineHeight + 8) continue;
            glyphPixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            stbtt_MakeGlyphBitmapSubpixel(&info, glyphPixels.data(), w, h, w, scale, scale, shift, 0,
                                          glyphs[i]);
            const int left = static_cast<int>(whole) + x0, top = lineTop + baseline + y0;
            // The start and end of both loops clip glyphs that reach past the bitmap.
            for (int y = std::max(0, -top); y < h && top + y < out.height; ++y) {
                for (int x = std::max(0, -left); x < w && left + x < out.width; ++x) {
                    std::uint8_t& dst =
                        out.coverage[static_cast<std::size_t>(top + y) * out.width + (left + x)];
                    // The larger value wins, so a glyph's empty corner does not erase a neighbour
                    // it overlaps.
                    dst = std::max(
                        dst, static_cast<std::uint8_t>(glyphPixels[static_cast<std::size_t>(y) * w + x]));
                }
            }
        }
    }
    return out;
}

}  // namespace vl
