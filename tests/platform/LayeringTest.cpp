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
    const auto draw = with(scene, {"platform/draw/"});
    const auto data = with(draw, {"platform/audio/", "platform/data/"});
    struct Room {
        const char* name;
        std::vector<std::string> headers;  // what its headers may include
        std::vector<std::string> units;    // what its .cpp files may include
    };
    // A component's unit describes its fields for loading and reaches the engine's services, so
    // the units of the rooms that hold components may name those headers too; their headers may not.
    const std::vector<std::string> wiring = {"platform/Engine.hpp", "platform/data/ComponentRegistry.hpp",
                                             "platform/data/FieldCodec.hpp"};
    const Room rooms[] = {
        {"core", core, core},
        {"scene", scene, scene},
        {"input", with(core, {"platform/input/"}), with(core, {"platform/input/"})},
        {"storage", with(core, {"platform/storage/"}), with(core, {"platform/storage/"})},
        {"audio", audio, with(audio, wiring)},
        {"draw", draw, with(draw, wiring)},
        {"data", data, with(data, wiring)},
    };
    for (const Room& room : rooms)
        for (const auto& entry : fs::directory_iterator(kRoot / "src" / "platform" / room.name)) {
            if (!IsSource(entry.path())) continue;
            const bool header = entry.path().extension() != ".cpp";
            for (const std::string& included : IncludesOf(entry.path())) {
                if (included.starts_with("<")) continue;
                EXPECT_TRUE(StartsWithAny(included, header ? room.headers : room.units))
                    << room.name << "/" << entry.path().filename().string() << " includes " << included;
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
