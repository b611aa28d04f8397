// Every text of the game, in English and in every shipped translation, is drawn by the desktop's
// font and by the browser page's cut-down font: no character shows as a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/Utf8.hpp"
#include "platform/core/WholeFile.hpp"
#include "platform/draw/TextLayout.hpp"

namespace vl {
namespace {

namespace fs = std::filesystem;

// The data, translations and font list are all found from here, one level above the test directory
// that the build passes in as a string.
const fs::path kRoot = fs::path(VORLANS_TEST_DIR) / "..";

// Every quoted string of a .po file's msgid and msgstr lines, with its escapes read.
std::vector<std::string> PoStrings(const std::string& po) {
    // Each quoted line becomes an entry of its own. A text continued over several lines is not
    // joined, which is enough for looking at its characters one by one.
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < po.size()) {
        std::size_t end = po.find('\n', at);
        if (end == std::string::npos) end = po.size();
        const std::string_view line(po.data() + at, end - at);
        at = end + 1;
        // The prefix also takes msgctxt and msgid_plural lines; comments begin with # and are
        // passed over.
        if (!(line.starts_with("msg") || line.starts_with("\""))) continue;
        const std::size_t open = line.find('"'), close = line.rfind('"');
        // A line with a single quote finds the same position twice and is skipped, while an empty
        // pair still yields an empty string.
        if (open == std::string_view::npos || close <= open) continue;
        std::string text;
        for (std::size_t i = open + 1; i < close; ++i) {
            // The bound keeps a backslash just before the closing quote from taking that quote as
            // its escaped character.
            if (line[i] == '\\' && i + 1 < close) {
                ++i;
                text += line[i] == 'n' ? '\n' : line[i] == 't' ? '\t' : line[i];
            } else {
                text += line[i];
            }
        }
        out.push_back(std::move(text));
    }
    return out;
}

// Reads the lines that begin with U+ as comma-separated ranges, both ends included. U+0020-007E
// gives 0x20 to 0x7E, and a code without a dash is a range of one.
std::vector<std::pair<char32_t, char32_t>> PageFontRanges() {
    std::vector<std::pair<char32_t, char32_t>> ranges;
    const auto listed = ReadWholeFile(kRoot / "src/platform/web/font-chars.txt");
    // An ASSERT cannot be used in a function that returns a value. On failure the loop is skipped,
    // and the caller stops at the empty result.
    EXPECT_TRUE(listed);
    std::size_t at = 0;
    while (listed && at < listed->size()) {
        std::size_t end = listed->find('\n', at);
        if (end == std::string::npos) end = listed->size();
        std::string line = listed->substr(at, end - at);
        at = end + 1;
        if (!line.starts_with("U+")) continue;
        std::size_t p = 0;
        while (p < line.size()) {
            std::size_t comma = line.find(',', p);
            if (comma == std::string::npos) comma = line.size();
            std::string part = line.substr(p, comma - p);
            p = comma + 1;
            const std::size_t dash = part.find('-');
            // Without a dash, dash - 2 is still a huge count, which substr cuts off at the end of
            // the part.
            const auto first = static_cast<char32_t>(std::stoul(part.substr(2, dash - 2), nullptr, 16));
            const char32_t last =
                dash == std::string::npos
                    ? first
                    : static_cast<char32_t>(
                          std::stoul(part.substr(dash + 1 + (part[dash + 1] == 'U' ? 2 : 0)), nullptr, 16));
            ranges.emplace_back(first, last);
        }
    }
    return ranges;
}

TEST(GlyphCoverageTest, EveryTextInEveryLanguageIsDrawnByBothFonts) {
    auto font = FontMetrics::Load(DefaultFontFile(kRoot / "data"));
    ASSERT_TRUE(font) << font.error();
    const auto ranges = PageFontRanges();
    ASSERT_FALSE(ranges.empty());
    // The template is named here because the loop below takes just files whose extension is
    // exactly .po.
    std::vector<fs::path> files = {kRoot / "po/vorlans.pot"};
    for (const auto& entry : fs::directory_iterator(kRoot / "po"))
        if (entry.path().extension() == ".po") files.push_back(entry.path());
    // Each character that fails, with the first text it is in.
    std::map<char32_t, std::string> noDesktop, noPage;
    std::size_t texts = 0;
    for (const fs::path& file : files) {
        const auto po = ReadWholeFile(file);
        ASSERT_TRUE(po) << file;
        for (const std::string& text : PoStrings(*po)) {
            ++texts;
            for (char32_t c : DecodeUtf8(text, text.size())) {
                // Line breaks and tabs steer the layout and need no glyph.
                if (c == U'\n' || c == U'\t') continue;
                const std::string where = file.filename().string() + ": \"" + text.substr(0, 60) + "\"";
                // emplace leaves an existing entry alone, so a character missing from many texts
                // is reported once.
                if (!(*font)->HasGlyph(c)) noDesktop.emplace(c, where);
                bool listed = false;
                for (const auto& [first, last] : ranges)
                    listed = listed || (c >= first && c <= last);
                if (!listed) noPage.emplace(c, where);
            }
        }
    }
    // Guards against passing for want of input, as when the files are empty or their strings are
    // no longer recognised.
    EXPECT_GT(texts, 300u);
    // Failures are gathered first and reported without stopping, so one run names every missing
    // character for both fonts.
    for (const auto& [c, where] : noDesktop)
        ADD_FAILURE() << "the desktop's font has no U+" << std::hex << static_cast<unsigned>(c) << ", in "
                      << where;
    for (const auto& [c, where] : noPage)
        ADD_FAILURE() << "the page's font keeps no U+" << std::hex << static_cast<unsigned>(c)
                      << " (font-chars.txt), in " << where;
}

}  // namespace
}  // namespace vl
