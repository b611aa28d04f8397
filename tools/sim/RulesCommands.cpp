// The driver's commands for map-event actions: an ambush dropped onto the board.
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "turns/GameMaster.hpp"
#include "units/GameAction.hpp"

namespace vl {

namespace {

// The scene needs both a GameMaster and a GameAction before anything begins, so a failure leaves
// the board as it was. "ambush 3" begins the action with a power of 3.
CommandResult Ambush(SimSession& s, const CommandArgs& a) {
    int power;
    if (a.words.size() != 1 || !ParseInt(a.words[0], power) || power < 0)
        return CommandResult::Fail("usage: ambush N (a whole number of enemies, 0 or more)");
    GameMaster* gm = s.engine().scene().FindObjectOfType<GameMaster>();
    GameAction* action = gm ? gm->gameAction.Get() : nullptr;
    if (!action)
        return CommandResult::Fail("needs a board scene with a GameMaster and a GameAction (load Sandbox)");
    action->Begin(nullptr, nullptr, "Ambush1", power);
    // PlayOut steps frames until the action reports complete or its frame limit is reached.
    return CommandResult::Print({{"frames", s.PlayOut(*action)}});
}

}  // namespace

void AddRulesCommands(CommandTable& table) {
    table.Add("ambush", Ambush);
}

}  // namespace vl
