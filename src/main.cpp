/*
 * Command-line entry point: turns the arguments into options, starts the game with them and runs
 * frames until the game reports that it is done. The exit code is 2 for bad arguments, 1 when the
 * start fails and 0 after a normal run.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/sdl/SdlGame.hpp"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: vorlans [--frames N] [--scene NAME] [--data DIR] [--fullscreen]\n"
                 "  --frames N   quit after N frames (start-up timing, smoke tests)\n"
                 "  --scene NAME start on another scene than the title screen\n"
                 "  --data DIR   read the game's data from DIR (also $VORLANS_DATA)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vl::SdlGame::Options options;
    // Set before the arguments are read, so that --data can replace it.
    options.dataDir = vl::GameDataDir();
    options.registerComponents = vl::RegisterGameComponents;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that lacks its value matches no branch below and ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            options.frameLimit = std::strtol(argv[++i], &end, 10);
            // The whole word must be a positive number: "12x" stops at the x and is refused, as
            // are "0" and "-3".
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
