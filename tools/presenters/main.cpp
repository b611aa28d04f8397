// vorlans-presenters: plays scripted scenes and adventure maps and checks, frame after frame,
// that the window's partial redraws show what a full redraw of the same frame shows (see the README).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "platform/Engine.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "sim/Autoplay.hpp"
#include "sim/CommandTable.hpp"
#include "sim/PresenterCheck.hpp"
#include "sim/SimSession.hpp"
#include "sim/ToolOptions.hpp"
#include "state/Game.hpp"

namespace fs = std::filesystem;

namespace {

struct Args {
    int width = 1280, height = 720;
    fs::path data = VORLANS_DATA_DIR;
    fs::path shots;       // where the pictures of each differing frame go; none when empty
    int adventures = -1;  // adventure runs played by the bot; -1: the default set
    int maps = 2;         // maps of each run
    int report = 20;      // differing frames printed at most
    std::vector<fs::path> scripts;
};

int Usage() {
    std::cerr << "usage: vorlans-presenters [--size WxH] [--data DIR] [--shots DIR] [--adventures N] "
                 "[--maps N] [--report N] [SCRIPT...]\n";
    return 2;
}

// Prints a differing frame (up to the report's limit) and keeps its pictures.
class Reporter {
public:
    Reporter(const Args& args, vl::PresenterCheck& check) : args_(args), check_(check) {}
    void Frame(vl::Engine& engine, const std::string& where) {
        ++frame_;
        const std::string difference = check_.Frame(engine);
        if (difference.empty() || printed_ >= args_.report) return;
        ++printed_;
        nlohmann::ordered_json j;
        j["where"] = where;
        j["scene"] = engine.scene().Name();
        j["frame"] = frame_;
        j["difference"] = difference;
        if (!args_.shots.empty()) {
            std::error_code ec;
            fs::create_directories(args_.shots, ec);
            const fs::path stem = args_.shots / ("frame" + std::to_string(frame_));
            const std::string why = check_.WriteLastDifference(stem);
            j["pictures"] = why.empty() ? stem.string() + "-{partial,full}.png" : why;
        }
        std::cout << j.dump() << std::endl;
    }

private:
    const Args& args_;
    vl::PresenterCheck& check_;
    std::int64_t frame_ = 0;
    int printed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Args a;
    const auto path = [](fs::path& out) {
        return [&out](const std::string& v) {
            out = v;
            return true;
        };
    };
    const bool ok = vl::ParseToolOptions(
        argc, argv,
        {{"--size", [&](const std::string& v) { return vl::ParseSize(v, a.width, a.height); }},
         {"--data", path(a.data)},
         {"--shots", path(a.shots)},
         {"--adventures", vl::WholeAtLeast(a.adventures, 0)},
         {"--maps", vl::WholeAtLeast(a.maps, 1)},
         {"--report", vl::WholeAtLeast(a.report, 0)}},
        [&](const std::string& script) { a.scripts.emplace_back(script); });
    if (!ok) return Usage();
    // Without scripts: every menu and diary page, the campaign's winning lines, and the bot's
    // adventure maps.
    if (a.scripts.empty()) {
        const fs::path source = VORLANS_SOURCE_DIR;
        a.scripts = {source / "tools/presenters/menus.sim", source / "tests/sim/scripts/diary.sim",
                     source / "tests/sim/scripts/campaign.sim"};
        if (a.adventures < 0) a.adventures = 3;
    }
    if (a.adventures < 0) a.adventures = 0;
    auto made = vl::PresenterCheck::Create(a.width, a.height, vl::DefaultFontFile(a.data));
    if (!made) {
        std::cerr << "vorlans-presenters: " << made.error() << "\n";
        return 2;
    }
    vl::PresenterCheck& check = **made;
    Reporter reporter(a, check);
    int scriptErrors = 0;

    for (const fs::path& file : a.scripts) {
        std::ifstream in(file);
        if (!in) {
            std::cerr << "vorlans-presenters: cannot read " << file.string() << "\n";
            return 2;
        }
        vl::SimSession::Options options;
        options.dataDir = a.data;
        vl::SimSession session(options);
        session.scriptDir = file.parent_path();
        const std::string where = file.filename().string();
        session.drawFrame = [&](vl::Engine& engine) { reporter.Frame(engine, where); };
        std::ostringstream ignored;
        if (!session.RunScript(in, ignored)) {
            ++scriptErrors;
            std::cerr << "vorlans-presenters: " << where << " had failing commands\n";
        }
        vl::Game::current.reset();
    }

    for (int seed = 1; seed <= a.adventures; ++seed) {
        vl::EngineOptions e;
        e.dataDir = a.data;
        e.storage = std::make_unique<vl::MemoryStorage>();
        e.registerComponents = vl::RegisterGameComponents;
        vl::Engine engine(std::move(e));
        engine.random().Seed(0);
        vl::AutoplayOptions options;
        options.dt = 1.0f / 30;  // smooth enough to see each step of a move drawn
        const std::string where = "adventure seed " + std::to_string(seed);
        options.afterFrame = [&](vl::Engine& played) { reporter.Frame(played, where); };
        vl::Autoplay bot(engine, options, seed);
        if (!bot.StartRun(seed)) {
            std::cerr << "vorlans-presenters: cannot start the adventure of seed " << seed << "\n";
            return 2;
        }
        for (int m = 0; m < a.maps; ++m)
            if (bot.PlayMap().outcome != "won") break;
        vl::Game::current.reset();
    }

    nlohmann::ordered_json summary;
    summary["frames"] = check.frames;
    summary["changed"] = check.framesCompared;
    // How much of the screen the partial redraws paint, on average over every frame shown.
    summary["repainted"] =
        check.frames > 0 ? check.screensRepainted / static_cast<double>(check.frames) : 0.0;
    summary["differing"] = check.framesDiffering;
    summary["scriptErrors"] = scriptErrors;
    std::cout << summary.dump() << "\n";
    return check.framesDiffering == 0 && scriptErrors == 0 ? 0 : 1;
}
