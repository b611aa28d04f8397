#include "platform/web/WebFont.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/web/Utf8.hpp"

namespace vl {

struct WebFont::Face {
    stbtt_fontinfo info{};
};

Expected<std::unique_ptr<WebFont>> WebFont::Load(const std::filesystem::path& file) {
    using Result = Expected<std::unique_ptr<WebFont>>;
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result::Fail("cannot open the font " + file.string());
    std::unique_ptr<WebFont> font(new WebFont());
    font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->face_ = std::make_unique<Face>();
    const int offset = stbtt_GetFontOffsetForIndex(font->bytes_.data(), 0);
    if (font->bytes_.size() < 12 || offset < 0 ||
        !stbtt_InitFont(&font->face_->info, font->bytes_.data(), offset))
        return Result::Fail("not a TrueType font: " + file.string());
    return font;
}

WebFont::~WebFont() = default;

TextBitmap WebFont::Render(std::string_view utf8, int pixels) const {
    TextBitmap out;
    const std::vector<char32_t> text = DecodeUtf8(utf8, kMaxCodepoints);
    if (text.empty() || pixels <= 0) return out;
    const stbtt_fontinfo& info = face_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixels));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const int baseline = static_cast<int>(std::ceil(ascent * scale));
    out.height = baseline - static_cast<int>(std::floor(descent * scale));

    // Pen positions first, so the bitmap is made once at its final width.
    struct Placed {
        int glyph;
        float x;
    };
    std::vector<Placed> placed;
    placed.reserve(text.size());
    float pen = 0;
    int previous = 0;
    for (const char32_t cp : text) {
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if (previous) pen += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&info, previous, glyph));
        placed.push_back({glyph, pen});
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        pen += scale * static_cast<float>(advance);
        previous = glyph;
    }
    out.width = std::clamp(static_cast<int>(std::ceil(pen)), 1, kMaxWidth);
    if (out.height <= 0) return {};
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);

    std::vector<unsigned char> glyphPixels;
    for (const Placed& p : placed) {
        const float whole = std::floor(p.x);
        const float shift = p.x - whole;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&info, p.glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0 || w > kMaxWidth || h > 4 * out.height + 8) continue;
        glyphPixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_MakeGlyphBitmapSubpixel(&info, glyphPixels.data(), w, h, w, scale, scale, shift, 0, p.glyph);
        const int left = static_cast<int>(whole) + x0, top = baseline + y0;
        for (int y = std::max(0, -top); y < h && top + y < out.height; ++y) {
            for (int x = std::max(0, -left); x < w && left + x < out.width; ++x) {
                std::uint8_t& dst = out.coverage[static_cast<std::size_t>(top + y) * out.width + (left + x)];
                dst = std::max(dst,
                               static_cast<std::uint8_t>(glyphPixels[static_cast<std::size_t>(y) * w + x]));
            }
        }
    }
    return out;
}

}  // namespace vl
