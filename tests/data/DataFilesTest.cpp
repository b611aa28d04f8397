/*
 * Checks the shipped data by walking the data directory, so a new resource or scene is covered
 * without being listed here. Resources go to the loader that matches their file ending, scenes are
 * loaded and run for a few frames, and then the whole-map checks are applied to each scene. The
 * loaders' own error texts become the failure messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SceneCheck.hpp"
#include "TestEngine.hpp"
#include "platform/data/SpriteSheetData.hpp"

namespace vl {
namespace {

namespace fs = std::filesystem;

// The resource path of a data file: its place under data/resources without the kind's ending.
std::string ResourcePath(const fs::path& file, const std::string& ending) {
    // Prefabs/Units/Knight.prefab.json becomes Prefabs/Units/Knight. generic_string gives forward
    // slashes on any platform. The file must really end in the given ending, since its length is
    // cut off unchecked.
    std::string rel = fs::relative(file, fs::path(VORLANS_DATA_DIR) / "resources").generic_string();
    return rel.substr(0, rel.size() - ending.size());
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The length test has to come first: the subtraction is unsigned and would wrap round for a
    // string shorter than the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A shared palette reads when a sheet drawn with every one of its keys does.
bool PaletteReads(const fs::path& file, std::string& why) {
    std::ifstream in(file);
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so it is reported through why instead of throwing.
    const nlohmann::json palette = nlohmann::json::parse(in, nullptr, false);
    if (!palette.is_object() || !palette.contains("palette") || !palette["palette"].is_object()) {
        why = file.string() + ": expected {\"palette\": {key: colour}}";
        return false;
    }
    std::string row;
    for (const auto& [key, colour] : palette["palette"].items())
        row += key;
    // The sheet holds one sprite of one row, made of all the keys joined: keys a and b give the
    // row "ab".
    const nlohmann::json sheet = {{"palette", palette["palette"]},
                                  {"sprites", {{{"name", "all"}, {"rows", {row}}}}}};
    auto read = ReadSpriteSheet(sheet, file.string());
    if (!read) why = read.error();
    return bool(read);
}

TEST(DataFilesTest, EveryResourceLoadsWithoutFault) {
    auto engine = test::MakeEngine();
    Resources& r = engine->resources();
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VORLANS_DATA_DIR) / "resources")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        std::string why;
        // Starts true so that a file of unknown kind fails once, through ADD_FAILURE, and not
        // again below with an empty reason.
        bool loaded = true;
        if (EndsWith(name, ".prefab.json"))
            loaded = r.Template(ResourcePath(entry.path(), ".prefab.json"), &why);
        else if (EndsWith(name, ".sheet.json"))
            loaded = r.Sheet(ResourcePath(entry.path(), ".sheet.json"), &why);
        else if (EndsWith(name, ".clip.json"))
            loaded = r.Clip(ResourcePath(entry.path(), ".clip.json"), &why);
        else if (EndsWith(name, ".palette.json"))
            loaded = PaletteReads(entry.path(), why);
        else if (EndsWith(name, ".anim.json"))
            loaded = r.Animation(ResourcePath(entry.path(), ".anim.json"), &why);
        else
            ADD_FAILURE() << "a data file of no known kind: " << entry.path();
        EXPECT_TRUE(loaded) << why;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST(DataFilesTest, EverySceneLoadsAndRunsAFrameWithoutFault) {
    for (const auto& entry : fs::directory_iterator(fs::path(VORLANS_DATA_DIR) / "scenes")) {
        std::string name = entry.path().filename().string();
        if (!EndsWith(name, ".scene.json")) continue;
        name = name.substr(0, name.size() - std::string(".scene.json").size());
        SCOPED_TRACE(name);
        // A new engine for each scene keeps one scene's log lines out of the search for data
        // errors in the next.
        auto engine = test::MakeEngine();
        ASSERT_TRUE(engine->LoadSceneNow(name)) << engine->log().All().back();
        test::RunFrames(*engine, 3);
        EXPECT_FALSE(test::LogHas(*engine, "Data error"));
    }
}

// What `vorlans --check` runs: every map can be played to its end, and nothing looks amiss.
TEST(DataFilesTest, EverySceneOfTheGamePassesTheWholeMapChecksWithoutAWarning) {
    const std::vector<std::string> scenes = SceneNames(VORLANS_DATA_DIR);
    EXPECT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        const SceneCheckReport report = CheckScene(VORLANS_DATA_DIR, scene);
        // Comparing with an empty list, rather than asking whether it is empty, makes a failure
        // print the messages themselves.
        EXPECT_EQ(report.errors, std::vector<std::string>{}) << scene;
        EXPECT_EQ(report.warnings, std::vector<std::string>{}) << scene;
    }
}

}  // namespace
}  // namespace vl
