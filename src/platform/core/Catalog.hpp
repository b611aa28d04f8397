#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vl {

// One language's texts: each English text the player sees, and what is shown for it instead.
// Written by tools/text/extract_texts.py from the translators' po/<code>.po.
class Catalog {
public:
    Catalog() = default;
    Catalog(std::string code, std::string name, std::unordered_map<std::string, std::string> texts)
        : code_(std::move(code)), name_(std::move(name)), texts_(std::move(texts)) {}

    // The translation of `english`, or none when the catalog has no entry for it.
    const std::string* Find(std::string_view english) const {
        auto it = texts_.find(std::string(english));
        return it == texts_.end() ? nullptr : &it->second;
    }
    // `english` in this language; English itself when the catalog lacks it.
    std::string Shown(std::string_view english) const {
        const std::string* found = Find(english);
        return found ? *found : std::string(english);
    }
    const std::string& Code() const { return code_; }
    // The language's name in itself ("Deutsch").
    const std::string& Name() const { return name_; }
    std::size_t Size() const { return texts_.size(); }

private:
    std::string code_, name_;
    std::unordered_map<std::string, std::string> texts_;
};

// The languages the player's system asks for, best first, as lower-case codes with a region where
// one is given ("de_at", "de", "en"): LANGUAGE (a list parted by colons), then the first of LC_ALL,
// LC_MESSAGES and LANG that is set. "C" and "POSIX" ask for English. Unlike gettext, LANGUAGE
// counts over the C locale too: containers and CI run with LANG=C.UTF-8, and a player or a test
// who names languages means them. `variable` reads the
// environment (none for a variable that is not set).
template <class Variable>
std::vector<std::string> SystemLanguages(Variable&& variable) {
    auto code = [](std::string_view locale) {
        // "de_AT.UTF-8@euro" -> "de_at"
        locale = locale.substr(0, locale.find_first_of(".@"));
        std::string out;
        for (char c : locale) {
            if (c == '-') c = '_';
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if ((c < 'a' || c > 'z') && c != '_') return std::string();
            out += c;
        }
        if (out == "c" || out == "posix") return std::string("en");
        return out;
    };
    std::vector<std::string> wanted;
    auto add = [&](std::string_view locale) {
        std::string c = code(locale);
        if (c.empty()) return;
        std::vector<std::string> forms = {c};
        if (const std::size_t cut = c.find('_'); cut != std::string::npos) forms.push_back(c.substr(0, cut));
        for (std::string& f : forms)
            if (!f.empty() && f.front() != '_' && std::find(wanted.begin(), wanted.end(), f) == wanted.end())
                wanted.push_back(std::move(f));
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = variable(name); value && *value) {
            locale = value;
            break;
        }
    const char* list = variable("LANGUAGE");
    if (list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            add(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    if (!locale.empty()) add(locale);
    return wanted;
}

// The language texts are shown in: the setting when one is chosen, else the first of the system's
// languages that is English or that `has` a catalog; empty for English.
template <class Has>
std::string PickLanguage(const std::string& setting, const std::vector<std::string>& system, Has&& has) {
    if (setting == "en") return {};
    if (!setting.empty()) return setting;
    for (const std::string& code : system) {
        if (code == "en" || code.rfind("en_", 0) == 0) return {};
        if (has(code)) return code;
    }
    return {};
}

}  // namespace vl
