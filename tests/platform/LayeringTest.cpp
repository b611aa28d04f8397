// The arrows between rooms point one way: each room of the engine layer and of the game includes
// only the rooms below it, and only the desktop backend talks to SDL. The README's layout table
// gives the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vl {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(VORLANS_TEST_DIR) / "..";

struct Include {
    std::string header;  // quoted, or bracketed with its brackets
    int line = 0;
};

// Every `#include` line of a file.
std::vector<Include> IncludesOf(const fs::path& file) {
    std::vector<Include> headers;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const auto at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, 8, "#include") != 0) continue;
        const auto open = line.find_first_of("\"<", at + 8);
        if (open == std::string::npos) continue;
        const auto close = line.find(line[open] == '"' ? '"' : '>', open + 1);
        headers.push_back({line[open] == '"' ? line.substr(open + 1, close - open - 1)
                                             : line.substr(open, close - open + 1),
                           number});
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

using Prefixes = std::vector<std::string>;

Prefixes With(Prefixes below, const Prefixes& more) {
    below.insert(below.end(), more.begin(), more.end());
    return below;
}

// A room: the files of one folder of src (not its subfolders), or the files of src/platform
// whose names start with `only`, and the headers they may include.
struct Room {
    std::string folder;
    Prefixes allowed;
    std::string only = {};
};

// Bottom to top. A room may include its own headers and those of the rooms below it.
std::vector<Room> Rooms() {
    const Prefixes core = {"platform/core/"};
    const Prefixes scene = With(core, {"platform/scene/"});
    const Prefixes audio = With(scene, {"platform/audio/"});
    // The interface answers taps and keys, so drawing stands above input.
    const Prefixes draw = With(scene, {"platform/input/", "platform/draw/"});
    const Prefixes data = With(draw, {"platform/audio/", "platform/data/"});
    const Prefixes engine = With(data, {"platform/storage/", "platform/Engine.hpp"});
    // Game rooms reach the engine through its interface, never through a backend; each room's
    // component list names the one registration header.
    const Prefixes game = With(engine, {"GameComponents.hpp"});
    // The deciding code could be lifted into another program: it knows nothing of the scene.
    const Prefixes rules = With(core, {"rules/"});
    const Prefixes state = With(With(game, rules), {"state/"});
    const Prefixes board = With(state, {"board/"});
    const Prefixes ai = With(board, {"ai/"});
    const Prefixes units = With(ai, {"units/"});
    const Prefixes turns = With(units, {"turns/"});
    const Prefixes events = With(turns, {"events/"});
    const Prefixes mapgen = With(events, {"mapgen/"});
    const Prefixes presentation = With(mapgen, {"presentation/"});
    return {
        {"platform/core", core},
        {"platform/scene", scene},
        {"platform/input", With(core, {"platform/input/"})},
        {"platform/storage", With(core, {"platform/storage/"})},
        {"platform/audio", audio},
        {"platform/draw", draw},
        {"platform/data", data},
        {"platform", engine, "Engine"},
        {"platform/sdl", With(engine, {"platform/sdl/"})},
        {"platform/web", With(engine, {"platform/web/"})},
        {"rules", rules},
        {"state", state},
        {"board", board},
        {"ai", ai},
        {"units", units},
        {"turns", turns},
        {"events", events},
        {"mapgen", mapgen},
        {"presentation", presentation},
    };
}

// Headers and units alike: a unit that reached a room above would tie its room to that room's
// every dependency.
TEST(LayeringTest, EachRoomIncludesOnlyTheRoomsBelowIt) {
    std::vector<std::string> rooms;
    for (const Room& room : Rooms()) {
        rooms.push_back(room.folder);
        for (const auto& entry : fs::directory_iterator(kRoot / "src" / room.folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(room.only)) continue;
            const std::string file = room.folder + "/" + name;
            for (const Include& included : IncludesOf(entry.path())) {
                if (included.header.starts_with("<")) continue;
                if (StartsWithAny(included.header, room.allowed)) continue;
                ADD_FAILURE() << "src/" << file << ":" << included.line << ": #include \"" << included.header
                              << "\" points up or sideways out of " << room.folder;
            }
        }
    }
    // Every folder of game code or engine is one of the rooms.
    for (const fs::path& top : {kRoot / "src", kRoot / "src" / "platform"})
        for (const auto& entry : fs::directory_iterator(top)) {
            if (!entry.is_directory()) continue;
            const std::string folder = fs::relative(entry.path(), kRoot / "src").generic_string();
            if (folder == "platform") continue;
            bool hasSources = false;
            for (const auto& file : fs::directory_iterator(entry.path()))
                hasSources = hasSources || IsSource(file.path());
            if (hasSources) {
                EXPECT_NE(std::find(rooms.begin(), rooms.end(), folder), rooms.end())
                    << "src/" << folder << " is in no room";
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
            for (const Include& included : IncludesOf(entry.path()))
                EXPECT_FALSE(included.header.starts_with("<SDL") || included.header.starts_with("SDL") ||
                             included.header.find("/SDL") != std::string::npos)
                    << fs::relative(entry.path(), kRoot).string() << ":" << included.line << " includes "
                    << included.header;
        }
}

}  // namespace
}  // namespace vl
