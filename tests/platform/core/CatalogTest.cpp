/*
 * Checks how the display language is chosen in two steps: SystemLanguages turns the environment's
 * locale variables into codes, best first, and PickLanguage weighs the player's setting against
 * such a list. Both are handed their surroundings as callbacks, so the tables need no real
 * environment.
 */
#include "platform/core/Catalog.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vl {
namespace {

TEST(CatalogTest, TheSystemsLanguagesComeFromTheEnvironmentBestFirst) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<std::string> languages;
    };
    // A regional code is followed by its bare language: de_DE.UTF-8 loses its encoding and gives
    // de_de, then de. LC_ALL beats LC_MESSAGES, which beats LANG.
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_de", "de"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES"}}, {"es_es", "es"}},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "fr_FR@euro"}}, {"fr_fr", "fr"}},
        {{{"LANG", ""}, {"LC_ALL", ""}}, {}},
        // LANGUAGE lists several, before the locale, the plain C one too.
        {{{"LANGUAGE", "es:pt_BR"}, {"LANG", "de_DE.UTF-8"}}, {"es", "pt_br", "pt", "de_de", "de"}},
        {{{"LANGUAGE", "es"}}, {"es"}},
        {{{"LANGUAGE", "es"}, {"LANG", "C.UTF-8"}}, {"es", "en"}},
        {{{"LANG", "POSIX"}}, {"en"}},
        {{{"LANGUAGE", "de::de_AT:x/../y"}, {"LANG", "en_GB"}}, {"de", "de_at", "en_gb", "en"}},
    };
    for (const Case& c : cases) {
        // Null stands for an unset variable, an empty string for one set to nothing; neither may
        // add a language.
        auto variable = [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SystemLanguages(variable), c.languages) << ::testing::PrintToString(c.environment);
    }
}

TEST(CatalogTest, TheSettingOutranksTheSystemWhichFallsBackToEnglish) {
    // English is absent here, yet en still ends the search when the system lists it first.
    auto has = [](const std::string& code) { return code == "de" || code == "es"; };
    struct Case {
        std::string setting;
        std::vector<std::string> system;
        std::string shown;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"", {"de_at", "de"}, "de"},
        {"", {"fr", "es"}, "es"},   // the first the game has
        {"", {"en_us", "de"}, ""},  // English first: English
        {"es", {"de"}, "es"},       // the setting wins
        {"en", {"de"}, ""},         // English chosen
        {"fr", {"de"}, "fr"},       // chosen but missing: the catalog's loader says so and English shows
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickLanguage(c.setting, c.system, has), c.shown) << c.setting;
}

}  // namespace
}  // namespace vl
