// The game itself, started on faulty data: it must say why and fail.
#include <gtest/gtest.h>

#ifdef VORLANS_GAME_PATH
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vl {
namespace {

namespace fs = std::filesystem;

TEST(GameStartTest, AFaultySceneIsReportedWithItsPlaceAndTheGameFails) {
    std::string pattern = (fs::temp_directory_path() / "vorlans-game-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "TitleScreen.scene.json") << R"({"objects": [{"pos": [1]}]})";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                std::string(VORLANS_GAME_PATH) + " --frames 1 --data " + root.string() +
                                " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = ::pclose(pipe);
    fs::remove_all(root);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << output;
    EXPECT_NE(output.find("scenes/TitleScreen.scene.json: objects[0].pos: expected a list of 2 or 3 numbers"),
              std::string::npos)
        << output;
}

}  // namespace
}  // namespace vl
#endif
