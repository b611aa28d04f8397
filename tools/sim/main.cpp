// vorlans-sim: runs the game's scenes headless from a command script (see the README).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// vorlans-sim-headless is the same driver without drawing, so it links none of the window's libraries.
#if defined(VORLANS_HAS_SDL) && !defined(VORLANS_SIM_HEADLESS)
#define VORLANS_SIM_DRAWS 1
#include "platform/sdl/SdlGame.hpp"
#endif
#include "sim/RenderCommands.hpp"
#include "sim/SimSession.hpp"
#include "sim/ToolOptions.hpp"

namespace {

// The game's data folder, found as the game finds it unless --data names one.
std::filesystem::path DataDir(const std::string& option) {
    if (!option.empty()) return option;
#ifdef VORLANS_SIM_DRAWS
    return vl::GameDataDir();
#else
    if (const char* dir = std::getenv("VORLANS_DATA"); dir && *dir) return dir;
    return VORLANS_DATA_DIR;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    vl::SimSession::Options options;
    std::vector<std::string> files;
    std::string dataOption;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--render" && i + 1 < argc) {
            if (!vl::ParseSize(argv[++i], options.renderWidth, options.renderHeight)) {
                std::cerr << "vorlans-sim: --render takes WxH, for example 1280x720\n";
                return 2;
            }
        } else if (arg == "--data" && i + 1 < argc) {
            dataOption = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: vorlans-sim [--render WxH] [--data DIR] [FILE...]\n"
                         "  --data DIR   read the game's data from DIR (also $VORLANS_DATA)\n";
            return 0;
        } else {
            files.push_back(arg);
        }
    }
    options.dataDir = DataDir(dataOption);
    vl::SimSession session(options);
    // --render: the renderer's hooks are attached here.
    if (options.renderWidth > 0) {
#ifndef VORLANS_SIM_HEADLESS
        const std::string why = vl::AttachRenderer(session);
#else
        const std::string why = "this driver does not draw: --render needs vorlans-sim";
#endif
        if (!why.empty()) {
            std::cerr << "vorlans-sim: " << why << "\n";
            return 2;
        }
    }

    if (files.empty()) {
        session.readsStandardInput = true;
        // Read a byte at a time, so a copy made by `fork` never takes lines meant for the driver.
        std::setvbuf(stdin, nullptr, _IONBF, 0);
        const int code = session.RunScript(std::cin, std::cout) ? 0 : 1;
        if (session.copyOnPipes) {
            // A copy's data is in memory and its answers are written: nothing is left to keep.
            std::cout.flush();
            std::fflush(nullptr);
            std::_Exit(code);
        }
        return code;
    }
    std::vector<std::ifstream> scripts;
    for (const std::string& file : files) {
        scripts.emplace_back(file);
        if (!scripts.back()) {
            std::cerr << "vorlans-sim: cannot read " << file << "\n";
            return 2;
        }
    }
    bool ok = true;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        session.scriptDir = std::filesystem::path(files[i]).parent_path();
        std::error_code ec;
        session.scriptsOpen = {std::filesystem::weakly_canonical(files[i], ec)};
        ok = session.RunScript(scripts[i], std::cout) && ok;
        session.scriptsOpen.clear();
    }
    return ok ? 0 : 1;
}
