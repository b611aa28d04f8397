/*
 * Ends a map or the whole campaign as a trap effect. BeginTrap pauses the turns and sends the
 * camera off; TrapComplete then adds the frame time to a timer on each call until the stage is
 * asked for the next scene. The two endings treat the records differently: the map win changes
 * them in memory just before the scene request, while the campaign win saves its meta and clears
 * the map in play at the start.
 */
#include "events/MapEndEffects.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Camera.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"
#include "state/Stage.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

Game& CurrentGame() {
    if (!Game::current) Game::Create();
    return *Game::current;
}

}  // namespace

void WinTrap::Start() {
    Queen = ComponentOf<UnitScript>(scene().FindWithTag("Queen"));
}

void WinTrap::BeginTrap(const TrapStart& start) {
    if (start.gm) start.gm->IsPaused = true;
    // A generated map places its Queen after this effect has started.
    if (!Queen) Queen = ComponentOf<UnitScript>(scene().FindWithTag("Queen"));
    if (UnitScript* queen = Queen.Get())
        if (Stage* stage = Stage::Of(scene())) {
            const Vec3 at = queen->object().Position();
            stage->ZoomCamera(scene(), {at.x, at.y + 0.4f}, 0.6f);
        }
}

bool WinTrap::TrapComplete() {
    actionTimer += FrameTime();
    if (actionTimer >= poseTime) {
        if (UnitScript* queen = Queen.Get()) queen->ChangePose("cheer");
        // Pushes the pose test out of reach so that she cheers once and later calls get to the
        // endTime test: with the defaults she cheers at 0.8 s and the scene is asked for at 2 s.
        poseTime = 99;
        return false;
    }
    if (actionTimer >= endTime) {
        actionTimer = 0;
        SavePlayerProgress();
        if (Stage* stage = Stage::Of(scene())) stage->LoadNextScene(scene(), levelLoader);
        return true;
    }
    return false;
}

void WinTrap::SavePlayerProgress() {
    const std::vector<ObjectRef> survivors = scene().FindAllWithTag("PlayerUnit");
    Game& game = CurrentGame();
    Player& player = game.player;
    PlayerMeta& meta = game.playerMeta;
    // Raised before the comparisons below, which therefore see the map now reached: a win with
    // MapNum 2 in GameType 0 makes it 3 and marks the tutorial complete.
    player.MapNum += 1;
    player.ClearVorlans();
    for (ObjectRef o : survivors)
        if (const auto* unit = o->GetComponent<UnitScript>())
            player.AddVorlans(unit->unitClass, unit->MaxStr);
    if (player.GameType == 1) {
        if (meta.BestAdventureMap < player.MapNum) meta.BestAdventureMap = player.MapNum;
    } else if (player.GameType == 0) {
        if (player.MapNum == 3) meta.CompletedTutorial = true;
        if (meta.BestStoryMap < player.MapNum) meta.BestStoryMap = player.MapNum;
    }
}

void WinTrap::Describe(ComponentType& type) {
    type.Field("levelLoader", &WinTrap::levelLoader)
        .Field("poseTime", &WinTrap::poseTime)
        .Field("endTime", &WinTrap::endTime);
}

void WinGameTrap::BeginTrap(const TrapStart& start) {
    if (start.gm) start.gm->IsPaused = true;
    PlayerMeta& meta = CurrentGame().playerMeta;
    meta.CompletedCampaign = true;
    meta.BestStoryMap = 16;
    SaveLoad::SaveMeta(engine().storage(), engine().log());
    // The campaign is over: there is no map left to come back to.
    MapInPlay::Clear(engine().storage());
    if (Stage* stage = Stage::Of(scene())) stage->ZoomCameraAtSpeed(scene(), EndLocation, 0.6f, 0.5f);
}

bool WinGameTrap::TrapComplete() {
    actionTimer += FrameTime();
    // The timer stays past actionTime, so asked_ is what keeps later calls from requesting the
    // scene again.
    if (actionTimer >= actionTime && !asked_) {
        asked_ = true;
        if (Stage* stage = Stage::Of(scene())) stage->LoadNextScene(scene(), levelLoader);
    }
    return false;
}

void WinGameTrap::Describe(ComponentType& type) {
    type.Field("levelLoader", &WinGameTrap::levelLoader)
        .Field("EndLocation", &WinGameTrap::EndLocation)
        .Field("actionTime", &WinGameTrap::actionTime);
}

}  // namespace vl
