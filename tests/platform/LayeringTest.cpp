// The engine layer's arrows point one way: each room of src/platform includes only the rooms
// below it, and only the desktop backend talks to SDL.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vl {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(VORLANS_TEST_DIR) / "..";

// Every `#include` line of a file: the quoted header, or the bracketed one with its brackets.
std::vector<std::string> IncludesOf(const fs::path& file) {
    std::vector<std::string> headers;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, 8, "#include") != 0) continue;
        const auto open = line.find_first_of("\"<", at + 8);
        if (open == std::string::npos) continue;
        const auto close = line.find(line[open] == '"' ? '"' : '>', open + 1);
        headers.push_back(line[open] == '"' ? line.substr(open + 1, close - open - 1)
                                            : line.substr(open, close - open + 1));
    }
    return headers;
}

bool IsSource(const fs::path& file) {
    const auto ext = file.extension();
    return ext == ".cpp" || ext == ".hpp" || ext == ".h" || ext == ".cc";
}

bool StartsWithAny(const std::string& header, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes)
        if (header.starts_with(prefix)) return true;
    return false;
}

TEST(LayeringTest, EachRoomIncludesOnlyTheRoomsBelowIt) {
    const std::vector<std::string> core = {"platform/core/"};
    auto with = [](std::vector<std::string> below, const std::vector<std::string>& more) {
        below.insert(below.end(), more.begin(), more.end());
        return below;
    };
    const auto scene = with(core, {"platform/scene/"});
    const auto audio = with(scene, {"platform/audio/"});
    // The interface answers taps and keys, so drawing stands above input.
    const auto draw = with(scene, {"platform/input/", "platform/draw/"});
    const auto data = with(draw, {"platform/audio/", "platform/data/"});
    const std::pair<const char*, std::vector<std::string>> rooms[] = {
        {"core", core},
        {"scene", scene},
        {"input", with(core, {"platform/input/"})},
        {"storage", with(core, {"platform/storage/"})},
        {"audio", audio},
        {"draw", draw},
        {"data", data},
    };
    // Headers and units alike: a unit that reached the engine assembly would tie its room to
    // every room above it.
    for (const auto& [name, below] : rooms)
        for (const auto& entry : fs::directory_iterator(kRoot / "src" / "platform" / name)) {
            if (!IsSource(entry.path())) continue;
            for (const std::string& included : IncludesOf(entry.path())) {
                if (included.starts_with("<")) continue;
                EXPECT_TRUE(StartsWithAny(included, below))
                    << name << "/" << entry.path().filename().string() << " includes " << included;
            }
        }
}

// Game code, tools and the engine's own rooms reach SDL only through the desktop backend.
TEST(LayeringTest, OnlyTheDesktopBackendIncludesSdl) {
    const fs::path backend = kRoot / "src" / "platform" / "sdl";
    for (const char* top : {"src", "tools"})
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            if (entry.path().parent_path() == backend) continue;
            for (const std::string& included : IncludesOf(entry.path()))
                EXPECT_FALSE(included.starts_with("<SDL") || included.starts_with("SDL") ||
                             included.find("/SDL") != std::string::npos)
                    << fs::relative(entry.path(), kRoot).string() << " includes " << included;
        }
}

}  // namespace
}  // namespace vl
