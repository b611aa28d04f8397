// The page downloads only the title screen's data files before its first picture
// (src/platform/web/title-files.txt): the title screen must need no other.
#include <fnmatch.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "TestEngine.hpp"
#include "platform/core/WholeFile.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// Reads the list of title files one line at a time and keeps the patterns, skipping blank lines
// and those starting with '#'. If the file can't be read, the expectation fails and the result is
// empty, which the test below stops on.
std::vector<std::string> TitlePatterns() {
    std::vector<std::string> patterns;
    const auto listed = ReadWholeFile(fs::path(VORLANS_TEST_DIR) / "../src/platform/web/title-files.txt");
    EXPECT_TRUE(listed);
    std::size_t at = 0;
    while (listed && at < listed->size()) {
        std::size_t end = listed->find('\n', at);
        // The last line may lack a newline; it then runs to the end of the text, and the next
        // start lies past the size, which ends the loop.
        if (end == std::string::npos) end = listed->size();
        std::string line = listed->substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line[0] != '#') patterns.push_back(line);
    }
    return patterns;
}

TEST(TitleFilesTest, TheTitleScreenNeedsNoDataFileTheListLeavesForLater) {
    const auto patterns = TitlePatterns();
    ASSERT_FALSE(patterns.empty());
    std::string pattern = (fs::temp_directory_path() / "vorlans-title-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    const fs::path root = mkdtemp(pattern.data());
    // A symlink's relative target would be resolved from the link's own directory, so the targets
    // must be absolute.
    const fs::path data = fs::absolute(VORLANS_DATA_DIR);
    std::size_t kept = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), data).generic_string();
        bool listed = false;
        for (const std::string& p : patterns)
            listed = listed || fnmatch(p.c_str(), relative.c_str(), 0) == 0;
        if (!listed) continue;
        fs::create_directories((root / relative).parent_path());
        fs::create_symlink(entry.path(), root / relative);
        ++kept;
    }
    EXPECT_GT(kept, 5u);
    // With a saved run, so that the title offers to continue it, and with every screen of it drawn.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "a saved run" : "no saved run");
        Game::current.reset();
        auto engine = MakeEngine(root);
        if (saved) {
            Player run;
            run.GameType = 1;
            run.MapNum = 3;
            Game::Create().player = run;
            ASSERT_TRUE(SaveLoad::Save(engine->storage(), engine->log()));
            // Drops the run from memory, leaving the title only the copy just written to the
            // engine's storage.
            Game::current.reset();
        }
        ASSERT_TRUE(engine->LoadSceneNow("TitleScreen"));
        RunFrames(*engine, 90);
        EXPECT_EQ(engine->scene().Name(), "TitleScreen");
        for (const std::string& line : engine->log().All())
            EXPECT_EQ(line.find("Data error"), std::string::npos) << line;
    }
    Game::current.reset();
    std::error_code ec;
    // Removes the links themselves, not the data files they point to; the error code keeps a
    // failed cleanup from throwing.
    fs::remove_all(root, ec);
}

}  // namespace
}  // namespace vl::test
