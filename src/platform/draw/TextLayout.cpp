/*
 * Measures text with a TrueType font and breaks and shrinks it until it fits a box. A request to
 * fit text loads the font on first use, decodes the UTF-8, reports characters the font lacks, then
 * tries smaller and smaller sizes, each laid out by the line breaker from measured widths. Results
 * are cached by text, size and box. The font, the cache and the set of reported characters are
 * filled in from const methods.
 */
#include "platform/draw/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Utf8.hpp"
#include "platform/core/WholeFile.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace vl {

namespace {

constexpr std::size_t kMaxCodepoints = 512;
constexpr std::size_t kMaxCached = 512;

// Each further byte carries six bits: U+00E9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

struct FontMetrics::Face {
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Expected<std::unique_ptr<FontMetrics>> FontMetrics::Load(const std::filesystem::path& file) {
    using Result = Expected<std::unique_ptr<FontMetrics>>;
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes || bytes->empty()) return Result::Fail("cannot read the font " + file.string());
    std::unique_ptr<FontMetrics> font(new FontMetrics());
    // The bytes move to their final home before their address is taken, because stb_truetype keeps
    // a pointer into them instead of a copy. They must stay unchanged as long as the face is used.
    font->bytes_ = std::move(*bytes);
    font->face_ = std::make_unique<Face>();
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes_.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, data, offset))
        return Result::Fail("not a TrueType font: " + file.string());
    stbtt_GetFontVMetrics(&font->face_->info, &font->face_->ascent, &font->face_->descent,
                          &font->face_->lineGap);
    return font;
}

// Defined here, where Face is a complete type and can be deleted.
FontMetrics::~FontMetrics() = default;

float FontMetrics::LineWidth(std::u32string_view line, float pixels) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixels);
    float width = 0;
    int previous = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(line[i]));
        // Kerning belongs to a pair of glyphs, so the first one has none. A character without a
        // glyph still adds the width of the box drawn for it.
        if (i > 0)
            width += scale * static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, previous, glyph));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
        width += scale * static_cast<float>(advance);
        previous = glyph;
    }
    return width;
}

float FontMetrics::LineHeight(float pixels) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixels);
    // The descent is negative below the baseline. Rounding both ends outwards gives whole pixels:
    // 14.2 and -3.4 make 15 + 4 = 19.
    return std::ceil(static_cast<float>(face_->ascent) * scale) -
           std::floor(static_cast<float>(face_->descent) * scale);
}

float FontMetrics::LineSkip(float pixels) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixels);
    return std::max(1.0f,
                    std::round(static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * scale));
}

std::filesystem::path DefaultFontFile(const std::filesystem::path& dataDir) {
    std::error_code ec;
    const std::filesystem::path shipped = dataDir / "resources" / "UI" / "Font.ttf";
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool FontMetrics::HasGlyph(char32_t c) const {
    return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(c)) != 0;
}

void TextLayout::WarnOfMissingGlyphs(const std::u32string& text) const {
    for (char32_t c : text) {
        // The insert comes last, so only characters without a glyph enter the set, and each is
        // reported once.
        if (c == U'\n' || font_->HasGlyph(c) || !missing_.insert(c).second) continue;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        if (warn_)
            warn_("Font error: the font has no " + std::string(code) + ", drawn as a box, in \"" +
                  EncodeUtf8(text.substr(0, 60)) + "\"");
    }
}

const FontMetrics* TextLayout::Font() const {
    if (!tried_) {
        // Set before loading, so a font that fails is not read again on every call; the result
        // then stays null.
        tried_ = true;
        if (auto loaded = FontMetrics::Load(fontFile_)) font_ = std::move(*loaded);
    }
    return font_.get();
}

// Greedy breaking at spaces. A word wider than the box alone stays whole on its line (the fit
// then shrinks the text rather than cut the word) unless `cutWords`, the last resort.
TextFit TextLayout::FitAt(const FontMetrics& font, const std::u32string& text, float pixels, float boxWidth,
                          bool cutWords) const {
    const float limit = boxWidth * kWidthSlack;
    std::vector<std::u32string> lines;
    auto add = [&](std::u32string& line, std::u32string_view word) {
        std::u32string longer = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        // An empty line takes any word, even one too wide, so no blank line is put before it.
        if (line.empty() || font.LineWidth(longer, pixels) <= limit) {
            line = std::move(longer);
            return;
        }
        lines.push_back(std::move(line));
        line = std::u32string(word);
    };
    std::size_t start = 0;
    // With `<=`, empty text or a final line break still yields an empty line, so there is at least
    // one line when the height is worked out.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        std::u32string line;
        std::size_t at = start;
        while (at < end) {
            const std::size_t wordEnd = std::min(text.find(U' ', at), end);
            std::u32string_view word(text.data() + at, wordEnd - at);
            // Takes the longest beginning that fits, but at least one character, so the loop ends.
            // Ten letters of 10 pixels with a limit of 45 become pieces of 4, 4 and 2; the last
            // may share its line with the next word.
            while (cutWords && word.size() > 1 && font.LineWidth(word, pixels) > limit) {
                std::size_t keep = word.size() - 1;
                while (keep > 1 && font.LineWidth(word.substr(0, keep), pixels) > limit)
                    --keep;
                add(line, word.substr(0, keep));
                lines.push_back(std::move(line));
                line.clear();
                word.remove_prefix(keep);
            }
            add(line, word);
            at = wordEnd + 1;
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    TextFit fit;
    fit.pixels = pixels;
    std::u32string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        fit.width = std::max(fit.width, font.LineWidth(lines[i], pixels));
        if (i > 0) joined += U'\n';
        joined += lines[i];
    }
    fit.text = EncodeUtf8(joined);
    // The skip counts between lines and the full height once: three lines with skip 18 and height
    // 19 take 2 * 18 + 19 = 55.
    fit.height = font.LineSkip(pixels) * static_cast<float>(lines.size() - 1) + font.LineHeight(pixels);
    fit.fits = fit.width <= limit;
    return fit;
}

TextFit TextLayout::Fit(std::string_view utf8, float pixels, float boxWidth, float boxHeight) const {
    const FontMetrics* font = Font();
    // Without a font nothing can be measured, so the text comes back unchanged, with no extent,
    // and counts as fitting.
    if (!font) return {std::string(utf8), pixels, 0, 0, true};
    auto key = std::make_tuple(std::string(utf8), pixels, boxWidth, boxHeight);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const std::vector<char32_t> decoded = DecodeUtf8(utf8, kMaxCodepoints);
    const std::u32string text(decoded.begin(), decoded.end());
    WarnOfMissingGlyphs(text);
    // Each step down is a few per cent, so the text keeps as much of its size as the box allows;
    // only when no size lets the words stay whole are they cut.
    TextFit fit;
    for (bool cutWords : {false, true}) {
        for (float size = pixels; size >= pixels * kSmallest; size *= 0.94f) {
            // The first try uses the exact size asked for, later ones the nearest quarter pixel:
            // 20, then 18.8 as 18.75, then 17.672 as 17.75. The loop's own size stays unrounded,
            // so rounding does not add up.
            fit = FitAt(*font, text, size == pixels ? pixels : std::round(size * 4) / 4, boxWidth, cutWords);
            // The line breaker judges width alone; height is added here. If no size passes, the
            // last try, with words cut, is returned and cached with `fits` false.
            fit.fits = fit.fits && fit.height <= boxHeight;
            if (fit.fits) break;
        }
        if (fit.fits) break;
    }
    if (cache_.size() >= kMaxCached) cache_.clear();
    cache_.emplace(std::move(key), fit);
    return fit;
}

}  // namespace vl
