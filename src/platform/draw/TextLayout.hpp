#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/Expected.hpp"

namespace vl {

// The game's font as far as laying text out needs it: how wide a line is and how tall lines
// stack, at an em size in pixels. Both backends draw with the same TrueType file and the same
// line measures, so a text laid out here lands on the screen as measured.
class FontMetrics {
public:
    static Expected<std::unique_ptr<FontMetrics>> Load(const std::filesystem::path& file);
    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    float LineWidth(std::u32string_view line, float pixels) const;
    // Whether the font draws the character (else it shows as a box).
    bool HasGlyph(char32_t c) const;
    // One line's height, and the step from one line's top to the next's.
    float LineHeight(float pixels) const;
    float LineSkip(float pixels) const;

private:
    FontMetrics() = default;
    struct Face;
    std::string bytes_;  // the whole file, read by the face as unsigned bytes
    std::unique_ptr<Face> face_;
};

// The game's own font file, else the system's DejaVu Sans.
std::filesystem::path DefaultFontFile(const std::filesystem::path& dataDir);

// A text fitted into its box: broken into lines at spaces, and drawn smaller than asked when
// even that leaves the box (never below `kSmallest` of the asked size); a word too long for the
// box at that size is cut across lines.
struct TextFit {
    std::string text;  // the lines, joined by line breaks
    float pixels = 0;
    float width = 0, height = 0;  // the block the lines take
    bool fits = true;             // false: even at the smallest size it leaves the box
};

class TextLayout {
public:
    static constexpr float kSmallest = 0.4f;
    // Lines keep this share of the box's width free, so a renderer whose glyphs round a little
    // wider still finds each line fits.
    static constexpr float kWidthSlack = 0.97f;

    // The font is read the first time a text is laid out.
    explicit TextLayout(std::filesystem::path fontFile) : fontFile_(std::move(fontFile)) {}
    // Without a readable font a text keeps its size and its own line breaks, and counts as fitting.
    TextFit Fit(std::string_view utf8, float pixels, float boxWidth, float boxHeight) const;
    const FontMetrics* Font() const;
    // Told once for each character a text asks of the font that it lacks (the engine logs it).
    void SetMissingGlyphWarning(std::function<void(const std::string&)> warn) { warn_ = std::move(warn); }

private:
    void WarnOfMissingGlyphs(const std::u32string& text) const;
    TextFit FitAt(const FontMetrics& font, const std::u32string& text, float pixels, float boxWidth,
                  bool cutWords) const;
    std::filesystem::path fontFile_;
    mutable std::unique_ptr<FontMetrics> font_;
    mutable bool tried_ = false;
    std::function<void(const std::string&)> warn_;
    mutable std::set<char32_t> missing_;
    // Texts rarely change between frames: fits are kept until there are many.
    mutable std::map<std::tuple<std::string, float, float, float>, TextFit> cache_;
};

}  // namespace vl
