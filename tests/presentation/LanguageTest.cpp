// The player's language: chosen by the system or the settings, shown on every screen at once, and
// English whenever a catalog is missing or damaged.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "MenuFixture.hpp"
#include "platform/draw/DrawList.hpp"
#include "presentation/GameOver.hpp"
#include "presentation/OptionsMenu.hpp"
#include "state/Options.hpp"

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// The game's data with catalogs of our own: German, and a damaged Spanish one.
class LanguageData {
public:
    LanguageData() {
        std::string pattern = (fs::temp_directory_path() / "vorlans-lang-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directory_symlink(fs::absolute(VORLANS_DATA_DIR) / "scenes", root / "scenes");
        fs::create_directory_symlink(fs::absolute(VORLANS_DATA_DIR) / "resources", root / "resources");
        fs::create_directory(root / "lang");
        Write("languages.json",
              R"({"languages": [{"code": "de", "name": "Deutsch"}, {"code": "es", "name": "Español"}]})");
        Write("de.json", R"json({"language": "de", "name": "Deutsch", "texts": {
            "Settings": "Einstellungen", "Resume": "Weiter", "Back": "Zurück",
            "Language: {setting}": "Sprache: {setting}", "System ({language})": "System ({language})",
            "Animation Speed: {setting}": "Tempo: {setting}", "{times}x": "{times}-fach",
            "A knave": "Ein Schurke", "in the tutorial": "im Tutorial",
            "{attacker} struck her down {where}, in turn {turn}.": "{attacker} hat sie {where} besiegt, in Zug {turn}."
    }})json");
        Write("es.json", R"({"language": "es", "name": "Español", "texts": {"Back": 3}})");
    }
    ~LanguageData() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "lang" / name) << text;
    }
    fs::path root;
};

class LanguageTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine = MakeEngine(data.root);
    }
    // What the screen draws of the first shown object of that name.
    std::string Drawn(const std::string& name) {
        SceneObject* o = Shown(name);
        const UiText* t = o ? o->GetComponent<UiText>() : nullptr;
        return t ? t->Drawn(engine->screen().catalog) : "(not shown)";
    }
    LanguageData data;
};

TEST_F(LanguageTest, TheSettingChangesEveryTextAtOnceAndIsKept) {
    Load("TitleScreen");
    Load("TestBoard");
    Press("BtnMenu");
    EXPECT_EQ(Drawn("BtnBack"), "Resume");
    Press("BtnSettings");
    EXPECT_EQ(Drawn("BtnLanguage"), "Language: System (English)");
    Press("BtnLanguage");
    EXPECT_EQ(Drawn("BtnLanguage"), "Language: English");
    Press("BtnLanguage");
    // German now, every text of the screen, the setting's own caption too; English where the
    // catalog has no entry.
    EXPECT_EQ(Drawn("BtnLanguage"), "Sprache: Deutsch");
    EXPECT_EQ(Drawn("BtnAnimSpeed"), "Tempo: 1-fach");
    EXPECT_EQ(Drawn("BtnBackToMenu"), "Zurück");
    EXPECT_EQ(Drawn("BtnMarkings"), "Highlight Markings: Off");
    // The keys list names the pad's buttons as they are printed on it: its Back is the pad's.
    Press("BtnControls");
    std::vector<std::string> pad;
    engine->scene().ForEachObject([&](SceneObject& o) {
        if (o.Name() == "Pad" && o.ActiveInHierarchy())
            pad.push_back(o.GetComponent<UiText>()->Drawn(engine->screen().catalog));
    });
    ASSERT_EQ(pad.size(), 8u);
    EXPECT_EQ(pad[3], "Back");
    Press("BtnCloseControls");
    EXPECT_EQ(Options::Load(engine->storage()).Language, "de");
    // The English stays the game's own: what the driver and the rules read.
    EXPECT_EQ(TextOf("BtnBackToMenu"), "Back");
    bool drawnInGerman = false;
    for (const DrawItem& item : BuildDrawList(engine->scene()).items)
        drawnInGerman = drawnInGerman || item.text == "Zurück";
    EXPECT_TRUE(drawnInGerman);

    // The damaged Spanish catalog: English, and the fault in the log.
    Press("BtnLanguage");
    EXPECT_EQ(Options::Load(engine->storage()).Language, "es");
    EXPECT_EQ(engine->screen().catalog, nullptr);
    EXPECT_EQ(Drawn("BtnBackToMenu"), "Back");
    EXPECT_TRUE(LogHas(*engine, "lang/es.json: texts[\"Back\"]: expected a string"));
    Press("BtnLanguage");
    EXPECT_EQ(Options::Load(engine->storage()).Language, "");
}

TEST_F(LanguageTest, TheSystemsLanguageShowsFromTheStartAndASentenceIsBuiltOfTranslatedParts) {
    EngineOptions options;
    options.dataDir = data.root;
    options.registerComponents = RegisterGameComponents;
    options.systemLanguages = {"fr", "de_at", "de"};
    engine = std::make_unique<Engine>(std::move(options));
    ASSERT_NE(engine->screen().catalog, nullptr);
    EXPECT_EQ(engine->screen().catalog->Code(), "de");

    Game::Create().lastLoss = MapLoss{"bknight", 0, 2, 4};
    Load("GameOver");
    EXPECT_EQ(Drawn("Cause"), "Ein Schurke hat sie im Tutorial besiegt, in Zug 4.");
    EXPECT_EQ(TextOf("Cause"), "A knave struck her down in the tutorial, in turn 4.");
}

TEST_F(LanguageTest, AMissingCatalogIsEnglishWithALineInTheLog) {
    fs::remove(data.root / "lang" / "de.json");
    Options chosen;
    chosen.Language = "de";
    Log log;
    ASSERT_TRUE(chosen.Save(engine->storage(), log));
    Load("TitleScreen");
    EXPECT_EQ(engine->screen().catalog, nullptr);
    EXPECT_TRUE(LogHas(*engine, "lang/de.json: no such file"));
    EXPECT_EQ(ShownLanguage(*engine), "de");
}

// The page's catalogs carry only their translations, in the order of one shared English list.
TEST_F(LanguageTest, ACatalogMayListItsTextsInTheSharedEnglishOrder) {
    data.Write("english.json", R"({"texts": ["Back", "Resume", "Settings"]})");
    struct Case {
        const char* catalog;
        const char* back;  // what "Back" shows, "" when the catalog is refused
        const char* resume;
        const char* logged;  // the fault in the log
    };
    const Case cases[] = {
        {R"({"name": "Deutsch", "texts": ["Zurück", null, "Einstellungen"]})", "Zurück", "Resume", ""},
        {R"({"name": "Deutsch", "texts": ["Zurück", "Weiter"]})", "", "",
         "lang/de.json: its texts do not follow lang/english.json's list"},
        {R"({"name": "Deutsch", "texts": ["Zurück", 7, "Einstellungen"]})", "", "",
         "lang/de.json: texts[1]: expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.catalog);
        data.Write("de.json", c.catalog);
        engine = MakeEngine(data.root);
        std::string why;
        const Catalog* catalog = engine->resources().LanguageCatalog("de", &why);
        if (*c.back) {
            ASSERT_NE(catalog, nullptr) << why;
            EXPECT_EQ(catalog->Shown("Back"), c.back);
            EXPECT_EQ(catalog->Shown("Resume"), c.resume);
        } else {
            EXPECT_EQ(catalog, nullptr);
            EXPECT_NE(why.find(c.logged), std::string::npos) << why;
        }
    }
    // Without the shared list such a catalog cannot be read; a catalog naming its English still can.
    fs::remove(data.root / "lang" / "english.json");
    data.Write("de.json", R"({"name": "Deutsch", "texts": ["Zurück", null, "Einstellungen"]})");
    engine = MakeEngine(data.root);
    std::string why;
    EXPECT_EQ(engine->resources().LanguageCatalog("de", &why), nullptr);
    EXPECT_NE(why.find("lang/english.json"), std::string::npos) << why;
}

}  // namespace
}  // namespace vl::test
