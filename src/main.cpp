/*
 * Reads the command line, then either checks scenes without playing or opens the game and runs it
 * frame by frame until it ends. All arguments are read before either path begins, so --data counts
 * wherever it stands, and a repeated option keeps its last value. The exit code is 2 for a command
 * line that cannot be read, 1 for a failed check or a game that did not start, and 0 otherwise.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <vector>

#include "GameComponents.hpp"
#include "SceneCheck.hpp"
#include "platform/Engine.hpp"
#include "platform/sdl/SdlGame.hpp"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: vorlans [--frames N] [--scene NAME] [--data DIR] [--fullscreen]\n"
                 "       vorlans [--data DIR] --check [SCENE...]\n"
                 "  --frames N   quit after N frames (start-up timing, smoke tests)\n"
                 "  --scene NAME start on another scene than the title screen\n"
                 "  --data DIR   read the game's data from DIR (also $VORLANS_DATA)\n"
                 "  --check      load each scene (every scene of the data without names) and\n"
                 "               report its faults and warnings without playing; exit 1 on a fault\n");
    return 2;
}

// Prints what each scene's check found; true when no scene has a fault.
bool CheckScenes(const std::filesystem::path& dataDir, std::vector<std::string> scenes) {
    if (scenes.empty()) scenes = vl::SceneNames(dataDir);
    // Without this test, data with no scenes would pass the check although nothing was examined.
    if (scenes.empty()) {
        std::fprintf(stderr, "vorlans: no scenes in %s\n", (dataDir / "scenes").string().c_str());
        return false;
    }
    bool clean = true;
    for (const std::string& scene : scenes) {
        const vl::SceneCheckReport report = vl::CheckScene(dataDir, scene);
        for (const std::string& e : report.errors)
            std::printf("%s: error: %s\n", scene.c_str(), e.c_str());
        for (const std::string& w : report.warnings)
            std::printf("%s: warning: %s\n", scene.c_str(), w.c_str());
        if (report.errors.empty())
            std::printf("%s: ok%s\n", scene.c_str(), report.warnings.empty() ? "" : " (with warnings)");
        // One fault makes the result false for good, but the loop goes on so that later scenes are
        // reported too. Warnings do not change it.
        clean = clean && report.errors.empty();
    }
    return clean;
}

}  // namespace

int main(int argc, char** argv) {
    vl::SdlGame::Options options;
    options.dataDir = vl::GameDataDir();
    options.registerComponents = vl::RegisterGameComponents;
    bool check = false;
    std::vector<std::string> checked;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch below and ends in Usage.
        const bool hasValue = i + 1 < argc;
        // Bare words are scene names only after --check; before it they end in Usage.
        if (check && !arg.starts_with("--")) {
            checked.push_back(arg);
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            options.frameLimit = std::strtol(argv[++i], &end, 10);
            // strtol leaves end at the first character it could not use, so 10x is refused at the
            // x. An empty value reads as 0 and is refused by the second test.
            if (*end != '\0' || options.frameLimit <= 0) return Usage();
        } else if (arg == "--scene" && hasValue) {
            options.scene = argv[++i];
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else {
            return Usage();
        }
    }
    if (check) return CheckScenes(options.dataDir, std::move(checked)) ? 0 : 1;
    auto game = vl::SdlGame::Start(std::move(options));
    if (!game) {
        std::fprintf(stderr, "vorlans: %s\n", game.error().c_str());
        return 1;
    }
#ifndef __ANDROID__
    // Android may keep the process after main returns, so there the device is closed as usual.
    (*game)->EndsWithTheProcess();
#endif
    while ((*game)->RunOneFrame()) {
    }
    return 0;
}
