#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vl {

// Marks an English text the player sees, so tools/text/extract_texts.py collects it for the
// translators. The text stays English in the game's state; it is looked up in the player's
// language only where it is drawn, so a change of language shows on every screen at once.
constexpr const char* Tr(const char* english) {
    return english;
}

// A text the player sees, built of parts: English with `{name}` places, each filled by a part
// of the same `name` (a number, a seed, or a phrase of its own, looked up in turn). A `verbatim`
// phrase is not looked up (its places are still filled).
struct Phrase {
    std::string english;
    std::string name;  // the place this phrase fills in the phrase that holds it
    std::vector<Phrase> parts;
    bool verbatim = false;

    Phrase() = default;
    Phrase(std::string text) : english(std::move(text)) {}
    Phrase(const char* text) : english(text) {}

    // A number, a seed or a name the player typed.
    static Phrase Shown(std::string shown) {
        Phrase p(std::move(shown));
        p.verbatim = true;
        return p;
    }

    Phrase& With(std::string place, Phrase part) {
        part.name = std::move(place);
        parts.push_back(std::move(part));
        return *this;
    }
    Phrase& WithShown(std::string place, std::string shown) {
        return With(std::move(place), Shown(std::move(shown)));
    }
};

// `text` with each `{name}` place filled from `fill(name)`; a place with no part stays as written,
// and `{{` and `}}` stand for single braces.
template <class Fill>
std::string FillPlaces(std::string_view text, Fill&& fill) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t end = text.find('}', i + 1);
            if (end != std::string_view::npos) {
                const std::string_view name = text.substr(i + 1, end - i - 1);
                if (const std::string* value = fill(name)) {
                    out += *value;
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// The phrase in English, its places filled; `look` (the English text -> the shown text) is
// applied to every phrase that is not verbatim before its places are filled.
template <class Look>
std::string ShownPhrase(const Phrase& phrase, Look&& look) {
    const std::string text = phrase.verbatim ? phrase.english : std::string(look(phrase.english));
    if (phrase.parts.empty()) return text;
    std::vector<std::string> filled;
    filled.reserve(phrase.parts.size());
    for (const Phrase& part : phrase.parts)
        filled.push_back(ShownPhrase(part, look));
    return FillPlaces(text, [&](std::string_view name) -> const std::string* {
        for (std::size_t i = 0; i < phrase.parts.size(); ++i)
            if (phrase.parts[i].name == name) return &filled[i];
        return nullptr;
    });
}

inline std::string English(const Phrase& phrase) {
    return ShownPhrase(phrase, [](const std::string& text) { return text; });
}

}  // namespace vl
