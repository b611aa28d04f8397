// The driver's commands for the map in play: what is kept of it, writing it now, reading it into a
// fresh game as Continue does after the game was closed, and taking a move back.
#include <nlohmann/json.hpp>

#include "platform/Engine.hpp"
#include "platform/storage/Storage.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"
#include "state/MapInPlay.hpp"
#include "state/SaveLoad.hpp"
#include "turns/GameMaster.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

GameMaster* TurnController(SimSession& s) {
    return s.engine().scene().FindObjectOfType<GameMaster>();
}

// Runs frames until the scene loaded `loads` has started (its first frame has run).
void RunIntoNewScene(SimSession& s, std::uint64_t loads) {
    for (int i = 0; i < 1000 && s.engine().SceneLoads() == loads; ++i)
        s.RunFrame();
    s.RunFrame();
}

CommandResult Resume(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: resume");
    ordered_json out;
    Storage& storage = s.engine().storage();
    out["file"] = nullptr;
    if (auto bytes = storage.Read(MapInPlay::FileName, MapInPlay::MaxBytes)) {
        Expected<MapInPlay> record = MapInPlay::FromJson(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (record)
            out["file"] = ordered_json::parse(record->ToJson());
        else
            out["file"] = {{"refused", record.error()}};
    }
    const GameMaster* gm = TurnController(s);
    out["moves"] = gm ? ordered_json(gm->Keeper().Record().moves.size()) : ordered_json(nullptr);
    out["takeBack"] = gm && gm->CanTakeBack();
    return CommandResult::Print(out);
}

CommandResult ResumeWrite(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: resume-write");
    const GameMaster* gm = TurnController(s);
    if (!gm || !gm->Keeper().Active()) return CommandResult::Fail("no map in play");
    if (!gm->Keeper().Record().Write(s.engine().storage(), s.engine().log()))
        return CommandResult::Fail("the map in play could not be written");
    s.engine().storage().Flush();
    return CommandResult::Nothing();
}

// As after the game was closed: a new game from the save files, continued.
CommandResult ResumeRead(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: resume-read");
    Engine& engine = s.engine();
    Game::current.reset();
    Game& game = Game::Create();
    game.playerMeta = SaveLoad::LoadMeta(engine.storage());
    const std::uint64_t loads = engine.SceneLoads();
    if (!SaveLoad::LoadGame(engine)) return CommandResult::Fail("no saved run");
    const bool resumed = Game::current->resumeMap.has_value();
    RunIntoNewScene(s, loads);
    return CommandResult::Print({{"scene", engine.scene().Name()}, {"resumed", resumed}});
}

CommandResult TakeBack(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: take-back");
    GameMaster* gm = TurnController(s);
    if (!gm || !gm->CanTakeBack()) return CommandResult::Fail("there is no move of this phase to take back");
    const std::uint64_t loads = s.engine().SceneLoads();
    gm->TakeBack();
    RunIntoNewScene(s, loads);
    return CommandResult::Nothing();
}

}  // namespace

void AddResumeCommands(CommandTable& table) {
    table.Add("resume", Resume);
    table.Add("resume-write", ResumeWrite);
    table.Add("resume-read", ResumeRead);
    table.Add("take-back", TakeBack);
}

}  // namespace vl
