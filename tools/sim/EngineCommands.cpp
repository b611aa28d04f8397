// The engine and board commands of the driver: data directory, seed, frame time, scene
// loading, frames, taps and clicks, and the state dump.
#include "rules/BoardPoint.hpp"
#include "sim/CommandHelpers.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "turns/GameMaster.hpp"
#include "turns/StateDump.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

constexpr int kDefaultRunLimit = 100000;

// An empty result means the count fits. Callers test `error` and hand the result back as it is
// when it is set, so the usage text is written once for each command.
CommandResult Words(const CommandArgs& a, std::size_t min, std::size_t max, const char* usage) {
    if (a.words.size() < min || a.words.size() > max)
        return CommandResult::Fail(std::string("usage: ") + usage);
    return {};
}

bool WaitingForTap(Engine& engine) {
    const GameMaster* gm = engine.scene().FindObjectOfType<GameMaster>();
    // A scene without a GameMaster never counts as waiting, so `run` there goes on until the scene
    // changes or the limit is reached.
    return gm && gm->WaitingOnPlayer && gm->IsIdle();
}

// `dump` and `log` both take their lines here, and a failed `load` takes from the same new lines
// of the log.
ordered_json LogLines(Engine& engine) {
    ordered_json lines = ordered_json::array();
    for (std::string& line : engine.log().TakeNew())
        lines.push_back(std::move(line));
    return lines;
}

CommandResult DataDir(SimSession& s, const CommandArgs& a) {
    // Uses the rest of the line and not the words, so a path with spaces stays whole.
    if (a.rest.empty()) return CommandResult::Fail("usage: data-dir PATH");
    s.UseDataDir(a.rest);
    return CommandResult::Nothing();
}

// Tools that play many lines keep the data in memory: nothing of theirs waits on the disk.
CommandResult DataInMemory(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 0, 0, "data-in-memory"); !r.error.empty()) return r;
    s.KeepDataInMemory();
    return CommandResult::Nothing();
}

CommandResult Seed(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 1, 1, "seed N"); !r.error.empty()) return r;
    int n;
    // `n` has no value until ParseInt succeeds, so it must not be read before this test.
    if (!ParseInt(a.words[0], n)) return CommandResult::Fail("seed takes a whole number");
    s.engine().random().Seed(n);
    return CommandResult::Nothing();
}

CommandResult FrameTime(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 1, 1, "dt S"); !r.error.empty()) return r;
    float dt;
    // Both ends are allowed, so `dt 0` and `dt 10` pass.
    if (!ParseFloat(a.words[0], dt) || dt < 0 || dt > 10)
        return CommandResult::Fail("dt takes seconds from 0 to 10");
    s.frameTime = dt;
    return CommandResult::Nothing();
}

CommandResult Load(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 1, 1, "load SCENE"); !r.error.empty()) return r;
    if (!s.engine().LoadSceneNow(a.words[0])) {
        // The newest log line serves as the reason for the failure; the general text is used only
        // when nothing was logged.
        auto lines = s.engine().log().TakeNew();
        return CommandResult::Fail(lines.empty() ? "cannot load " + a.words[0] : lines.back());
    }
    // The name in the answer is read after this frame, so it is that of the scene then in place,
    // which need not be the word given.
    s.RunFrame();
    return CommandResult::Print({{"scene", s.engine().scene().Name()}});
}

CommandResult Frames(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 1, 1, "frames N"); !r.error.empty()) return r;
    int n;
    // Zero is accepted and runs nothing.
    if (!ParseInt(a.words[0], n) || n < 0)
        return CommandResult::Fail("frames takes a whole number of frames");
    for (int i = 0; i < n; ++i)
        s.RunFrame();
    return CommandResult::Nothing();
}

CommandResult Run(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 0, 1, "run [MAX]"); !r.error.empty()) return r;
    int limit = kDefaultRunLimit;
    if (!a.words.empty() && (!ParseInt(a.words[0], limit) || limit < 0))
        return CommandResult::Fail("run takes a whole number of frames");
    Engine& engine = s.engine();
    // The number of loads is compared and not the scene's name, so loading the same scene again
    // also ends the run.
    const std::uint64_t loads = engine.SceneLoads();
    int frames = 0;
    std::string stop = "limit";
    // The stops are tested before each frame, and the limit last. A tap already awaited gives
    // "input" with 0 frames, and under `run 5` a tap that is awaited after the fifth frame is
    // still told as "input", not "limit". `run 0` therefore asks how things stand without moving
    // the game.
    for (;;) {
        if (engine.SceneLoads() != loads) {
            stop = "scene";
            break;
        }
        if (WaitingForTap(engine)) {
            stop = "input";
            break;
        }
        if (frames >= limit) break;
        s.RunFrame();
        ++frames;
    }
    ordered_json out;
    out["frames"] = frames;
    out["stop"] = stop;
    return CommandResult::Print(out);
}

CommandResult Tap(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 2, 2, "tap BX BY"); !r.error.empty()) return r;
    float bx, by;
    // Fractions are accepted and the board's edges are not tested here, so `tap 2.5 3` aims
    // between two cells and a point beside the board is passed on too.
    if (!ParseFloat(a.words[0], bx) || !ParseFloat(a.words[1], by))
        return CommandResult::Fail("tap takes a board cell");
    if (!s.TapBoard({bx, by})) return CommandResult::Fail("the scene has no main camera");
    return CommandResult::Nothing();
}

CommandResult Click(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 2, 2, "click X Y"); !r.error.empty()) return r;
    float x, y;
    if (!ParseFloat(a.words[0], x) || !ParseFloat(a.words[1], y))
        return CommandResult::Fail("click takes screen pixels");
    s.Click({x, y});
    return CommandResult::Nothing();
}

CommandResult Dump(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 0, 0, "dump"); !r.error.empty()) return r;
    ordered_json j = DumpState(s.engine());
    // Read after the state, so a line logged while the state was being dumped is part of this same
    // answer.
    j["log"] = LogLines(s.engine());
    return CommandResult::Print(j);
}

CommandResult LogCommand(SimSession& s, const CommandArgs& a) {
    if (auto r = Words(a, 0, 0, "log"); !r.error.empty()) return r;
    return CommandResult::Print({{"log", LogLines(s.engine())}});
}

CommandResult Shot(SimSession& s, const CommandArgs& a) {
    // Like the data directory, the file's name is the rest of the line and may hold spaces.
    if (a.rest.empty()) return CommandResult::Fail("usage: shot FILE");
    if (!s.writeShot) return CommandResult::Fail("shot needs vorlans-sim --render WxH");
    // An empty string means success; any other text is the reason and becomes the command's error.
    std::string error = s.writeShot(s.engine(), a.rest);
    return error.empty() ? CommandResult::Nothing() : CommandResult::Fail(error);
}

}  // namespace

// The table holds one function for each name, so adding a name a second time replaces the first
// without a word.
void AddEngineCommands(CommandTable& table) {
    table.Add("data-dir", DataDir);
    table.Add("data-in-memory", DataInMemory);
    table.Add("seed", Seed);
    table.Add("dt", FrameTime);
    table.Add("load", Load);
    table.Add("frames", Frames);
    table.Add("run", Run);
    table.Add("tap", Tap);
    table.Add("click", Click);
    table.Add("dump", Dump);
    table.Add("log", LogCommand);
    table.Add("shot", Shot);
}

}  // namespace vl
