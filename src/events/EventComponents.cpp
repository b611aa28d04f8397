/*
 * Ties the event component types to the names the registry knows them by, and hands the registry
 * the check that map scenes go through.
 */
#include "GameComponents.hpp"
#include "events/Dialogue.hpp"
#include "events/Effects.hpp"
#include "events/MapCheck.hpp"
#include "events/MapEndEffects.hpp"
#include "events/MapScript.hpp"
#include "events/ReinforceSpawn.hpp"
#include "events/TrapScript.hpp"
#include "platform/data/ComponentRegistry.hpp"

namespace vl {

void RegisterEventComponents(ComponentRegistry& registry) {
    // CheckMapScene finds components by type name, with TrapScript, WaterTrap, WinTrap,
    // WinGameTrap and MapScript among them, so a name changed here has to change there too.
    registry.Register<TrapScript>("TrapScript");
    registry.Register<WaterTrap>("WaterTrap");
    registry.Register<SpawnTrap>("SpawnTrap");
    registry.Register<DialogueTrap>("DialogueTrap");
    registry.Register<AmbushTrap>("AmbushTrap");
    registry.Register<ReinforceTrap>("ReinforceTrap");
    registry.Register<AlterTileTrap>("AlterTileTrap");
    registry.Register<MoveObjectTrap>("MoveObjectTrap");
    registry.Register<KillUnitTrap>("KillUnitTrap");
    registry.Register<KillAllEnemiesTrap>("KillAllEnemiesTrap");
    registry.Register<ChangeSpriteTrap>("ChangeSpriteTrap");
    registry.Register<DestroyObjectTrap>("DestroyObjectTrap");
    registry.Register<DelayTrap>("DelayTrap");
    registry.Register<ChangeUnitTrap>("ChangeUnitTrap");
    registry.Register<PlaySoundTrig>("PlaySoundTrig");
    registry.Register<PlayMusicTrig>("PlayMusicTrig");
    registry.Register<WinTrap>("WinTrap");
    registry.Register<WinGameTrap>("WinGameTrap");
    registry.Register<ReinforceSpawn>("ReinforceSpawn");
    registry.Register<DialogueManager>("DialogueManager");
    registry.Register<MapScript>("MapScript");
#ifndef VORLANS_MAPS_CHECKED_AT_BUILD
    // With VORLANS_MAPS_CHECKED_AT_BUILD defined this call drops out, and the registry gets no map
    // check from here.
    registry.AddSceneCheck(CheckMapScene);
#endif
}

}  // namespace vl
