/*
 * Makes sure a run exists when a story map starts, saves it on entry, and sets its units on the
 * map's start tiles. Start deals with the run and the save, and LoadVorlans then reads the roster
 * from that same run; without a current run it places nobody.
 */
#include "mapgen/LevelInitializer.hpp"

#include "board/TileScript.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"
#include "units/UnitScript.hpp"

namespace vl {

void LevelInitializer::Start() {
    if (Game::current) {
        // Taking a move back enters the map again; the save files already hold its start.
        if (!Game::current->takingBack) SaveLoad::Save(engine().storage(), engine().log());
    } else {
        Game& game = Game::Create();
        // Without a saved player, the new game keeps the player that Create gave it.
        if (auto saved = SaveLoad::LoadPlayer(engine().storage())) game.player = std::move(*saved);
    }
    Viri = scene().Find("Viri");
}

void LevelInitializer::LoadVorlans() {
    if (!Viri) Viri = scene().Find("Viri");
    if (!Game::current) return;
    const VorlanList& roster = Game::current->player.Vorlans;
    // A unit's place in the roster decides its tile. An unset tile leaves its unit out; the unit
    // does not move on to the next tile.
    const Ref<TileScript>* starts[3] = {&Unit1StartTile, &Unit2StartTile, &Unit3StartTile};
    // Story maps have room for three; later entries are not placed.
    for (std::size_t n = 0; n < 3 && n < roster.size(); ++n)
        if (TileScript* tile = starts[n]->Get()) LoadVorlan(roster[n], tile->object().Position().xy());
}

void LevelInitializer::LoadVorlan(const VorlanInfo& info, Vec2 loc) {
    if (!PlayerUnit) return;
    ObjectRef unit = scene().Instantiate(*PlayerUnit, {loc.x, loc.y, 0}, Viri);
    if (auto* script = unit->GetComponent<UnitScript>()) {
        script->ChangeClass(info.Class);
        script->SetStr(info.Power);
    }
}

void LevelInitializer::Describe(ComponentType& type) {
    type.Field("Unit1StartTile", &LevelInitializer::Unit1StartTile)
        .Field("Unit2StartTile", &LevelInitializer::Unit2StartTile)
        .Field("Unit3StartTile", &LevelInitializer::Unit3StartTile)
        .Field("PlayerUnit", &LevelInitializer::PlayerUnit);
}

}  // namespace vl
