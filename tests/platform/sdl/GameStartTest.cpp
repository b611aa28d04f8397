// The game itself, run as a player would start it.
#include <gtest/gtest.h>

#ifdef VORLANS_GAME_PATH
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

namespace vl {
namespace {

namespace fs = std::filesystem;

fs::path TemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "vorlans-game-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// The game's exit status and everything it printed.
std::pair<int, std::string> RunGame(const std::string& arguments, const fs::path& saves) {
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=" + saves.string() + " " +
        std::string(VORLANS_GAME_PATH) + " " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start the game"};
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    return {::pclose(pipe), output};
}

TEST(GameStartTest, AFaultySceneIsReportedWithItsPlaceAndTheGameFails) {
    const fs::path root = TemporaryDirectory();
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "TitleScreen.scene.json") << R"({"objects": [{"pos": [1]}]})";
    const auto [status, output] = RunGame("--frames 1 --data " + root.string(), root / "saves");
    fs::remove_all(root);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << output;
    EXPECT_NE(output.find("scenes/TitleScreen.scene.json: objects[0].pos: expected a list of 2 or 3 numbers"),
              std::string::npos)
        << output;
}

// At its end the game leaves its sound device to the system rather than wait for it to drain:
// nothing may still play into the game once it is gone, and nothing is left unfreed.
TEST(GameStartTest, TheTitleScreenPlaysItsMusicAndEndsCleanly) {
    const fs::path saves = TemporaryDirectory();
    const auto [status, output] = RunGame("--frames 20 --data " + std::string(VORLANS_DATA_DIR), saves);
    fs::remove_all(saves);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_EQ(output, "");
}

}  // namespace
}  // namespace vl
#endif
