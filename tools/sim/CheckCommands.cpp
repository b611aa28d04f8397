// `check`: a scene's data checked as the game loads it, without playing it.
#include "SceneCheck.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"

namespace vl {

namespace {

// Runs through the scenes named before it reports, so one call tells the faults of them all. Any
// fault fails the command, and the warnings gathered by then are not printed.
CommandResult Check(SimSession& s, const CommandArgs& a) {
    if (a.words.empty()) return CommandResult::Fail("usage: check SCENE...");
    nlohmann::ordered_json warnings = nlohmann::ordered_json::array();
    std::string faults;
    for (const std::string& scene : a.words) {
        const SceneCheckReport report = CheckScene(s.options().dataDir, scene);
        for (const std::string& w : report.warnings)
            warnings.push_back(scene + ": " + w);
        // Gives "a: x; b: y", so the single error text still tells which scene each fault belongs
        // to.
        for (const std::string& e : report.errors)
            faults += (faults.empty() ? "" : "; ") + scene + ": " + e;
    }
    if (!faults.empty()) return CommandResult::Fail(faults);
    nlohmann::ordered_json out;
    out["checked"] = a.words;
    out["warnings"] = std::move(warnings);
    return CommandResult::Print(std::move(out));
}

}  // namespace

void AddCheckCommands(CommandTable& table) {
    table.Add("check", Check);
}

}  // namespace vl
