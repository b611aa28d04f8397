/*
 * Runs record commands as script text through test::RunSimText and compares the lines that come
 * back, so argument parsing, file handling and JSON printing are tested together. The last test
 * uses a real directory to provoke a failed write and refused files. Game::current is shared
 * state, which the fixture clears around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SimScript.hpp"
#include "state/Game.hpp"

namespace vl {
namespace {

class RecordCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { Game::current.reset(); }
    void TearDown() override { Game::current.reset(); }
};

TEST_F(RecordCommandsTest, RecordsGoThroughTheSaveFiles) {
    // new-game stands between save and load so that memory holds defaults again; map 10 and volume
    // 0.3 in the later lines can then only have come from the files.
    const auto lines = test::RunSimText(
        "records\n"
        "set-player {\"MapNum\": 10, \"GameType\": 1, \"Vorlans\": [{\"Class\": \"knight\", \"Power\": 4}]}\n"
        "set-meta {\"MusicVolume\": 0.3, \"CompletedTutorial\": true}\n"
        "save\n"
        "new-game\n"
        "records\n"
        "load-player\n"
        "load-meta\n"
        "delete-saved-data\n"
        "load-player\n"
        "load-meta\n");
    // Eleven commands give six lines, because setting, saving, new-game and deleting print nothing
    // on success. Adjacent literals without a comma join into one line, so a misplaced comma
    // changes the number of expected lines.
    const std::vector<std::string> expected = {
        R"({"player":null,"meta":null})",
        R"({"player":{"GameType":0,"MapNum":1,"Vorlans":[],"Seed":0,"MapName":"Unknown","debug":""},)"
        R"("meta":{"CompletedTutorial":false,"CompletedCampaign":false,"BestAdventureMap":0,"BestStoryMap":0,)"
        R"("MusicVolume":1.0,"SoundEffVol":1.0}})",
        R"({"player":{"GameType":1,"MapNum":10,"Vorlans":[{"Class":"knight","Power":4}],"Seed":0,)"
        R"("MapName":"Unknown","debug":""}})",
        R"({"meta":{"CompletedTutorial":true,"CompletedCampaign":false,"BestAdventureMap":0,"BestStoryMap":0,)"
        R"("MusicVolume":0.3,"SoundEffVol":1.0}})",
        R"({"player":null})",
        R"({"meta":{"CompletedTutorial":false,"CompletedCampaign":false,"BestAdventureMap":0,"BestStoryMap":0,)"
        R"("MusicVolume":1.0,"SoundEffVol":1.0}})",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(RecordCommandsTest, MalformedArgumentsAreErrorLines) {
    // 3000000000 exceeds the largest signed 32-bit integer, 2147483647, and Mapnum differs from
    // MapNum only in case, so neither wrapping a number nor ignoring an unknown field would pass.
    const char* scripts[] = {
        "set-player",
        "set-player [1]",
        "set-player {\"MapNum\": 1.5}",
        "set-player {\"MapNum\": 3000000000}",
        "set-player {\"MapName\": 3}",
        "set-player {\"Vorlans\": {}}",
        "set-player {\"Vorlans\": [{\"Power\": \"x\"}]}",
        "set-player {\"Mapnum\": 1}",
        "set-player {\"MapNum\": ",
        "set-meta {\"CompletedTutorial\": 1}",
        "set-meta {\"MusicVolume\": \"loud\"}",
        "records now",
    };
    for (const char* script : scripts) {
        const auto lines = test::RunSimText(script);
        ASSERT_EQ(lines.size(), 1u) << script;
        EXPECT_NE(lines[0].find("\"error\""), std::string::npos) << script << ": " << lines[0];
    }
    EXPECT_EQ(Game::current, nullptr);  // a refused record creates no game
}

// A data directory of its own, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "vorlans-records-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST_F(RecordCommandsTest, AFailedSaveIsAnErrorLineAndARefusedFileIsExplainedInTheLog) {
    TempDir dir;
    // A directory where the run file belongs: no file can be renamed into its place.
    std::filesystem::create_directory(dir.path / "Vorlans.vl");
    const auto lines = test::RunSimText("data-dir " + dir.path.string() + "\nnew-game\nsave\nlog\n");
    ASSERT_EQ(lines.size(), 2u);
    const std::string logged = "Save Error: could not write /Vorlans.vl in " + dir.path.string() + ".";
    EXPECT_EQ(lines[0], R"({"error":")" + logged + R"(","line":3})");
    EXPECT_EQ(lines[1], R"({"log":[")" + logged + R"("]})");

    // The directory has to go first, as a file stream cannot open it for writing. Each temporary
    // stream closes at the end of its statement, so the text is written out before the script
    // runs.
    std::filesystem::remove(dir.path / "Vorlans.vl");
    std::ofstream(dir.path / "Vorlans.vl") << "not a run file";
    std::ofstream(dir.path / "VorlansMeta.vl") << "not a settings file";
    const auto again = test::RunSimText("data-dir " + dir.path.string() + "\nload-player\nload-meta\nlog\n");
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0], R"({"player":null})");
    EXPECT_NE(again[2].find("The run file was refused: "), std::string::npos) << again[2];
    EXPECT_NE(again[2].find("The settings file was refused: "), std::string::npos) << again[2];
}

}  // namespace
}  // namespace vl
