#include "platform/draw/TextLanguage.hpp"

#include <cctype>

namespace vl {

namespace {

// An accented look-alike of each letter that has one in the Latin alphabets the game's font
// carries: marks above the capitals are the tallest glyphs a Latin translation brings.
const char* Accented(char c) {
    static constexpr const char* kUpper[26] = {"Å", "B", "Ç", "Ď", "É", "F", "Ĝ", "Ĥ", "Î",
                                               "Ĵ", "Ķ", "Ĺ", "M", "Ñ", "Ö", "P", "Q", "Ŕ",
                                               "Š", "Ť", "Û", "V", "Ŵ", "X", "Ý", "Ž"};
    static constexpr const char* kLower[26] = {"á", "b", "ç", "ď", "é", "f", "ĝ", "ĥ", "í",
                                               "ĵ", "ķ", "ļ", "m", "ñ", "ö", "p", "q", "ř",
                                               "š", "ť", "ü", "v", "ŵ", "x", "ý", "ž"};
    if (c >= 'A' && c <= 'Z') return kUpper[c - 'A'];
    if (c >= 'a' && c <= 'z') return kLower[c - 'a'];
    return nullptr;
}

std::string LongWord(std::string_view word) {
    std::string out;
    std::size_t letters = 0;
    for (char c : word) {
        const char* a = Accented(c);
        out += a ? a : std::string(1, c);
        if (a) ++letters;
    }
    // Two extra letters for every five, made of the word's own first letters, as capitals.
    std::size_t extra = (letters * 2 + 4) / 5;
    for (std::size_t i = 0; i < word.size() && extra > 0; ++i)
        if (const char* a = Accented(static_cast<char>(std::toupper(static_cast<unsigned char>(word[i]))))) {
            out += a;
            --extra;
        }
    return out;
}

}  // namespace

std::string ShownText(TextLanguage language, std::string_view text) {
    if (language == TextLanguage::Plain) return std::string(text);
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of(" \n", at);
        if (end == std::string_view::npos) end = text.size();
        out += LongWord(text.substr(at, end - at));
        if (end < text.size()) out += text[end];
        at = end + 1;
    }
    return out;
}

std::optional<TextLanguage> TextLanguageNamed(std::string_view name) {
    if (name == "plain") return TextLanguage::Plain;
    if (name == "long") return TextLanguage::Long;
    return std::nullopt;
}

}  // namespace vl
