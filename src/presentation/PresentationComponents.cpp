/*
 * Makes the presentation layer known to the component registry. It offers a PresentationStage as
 * the Stage service, then registers the component classes under string names that match their
 * class names. A component class added to this layer needs both its include and its line here.
 */
#include "GameComponents.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "presentation/AchievementPage.hpp"
#include "presentation/BGMPlayer.hpp"
#include "presentation/BackgroundClouds.hpp"
#include "presentation/BoardAids.hpp"
#include "presentation/CameraScript.hpp"
#include "presentation/ControlsList.hpp"
#include "presentation/CreditsRoll.hpp"
#include "presentation/DiaryScript.hpp"
#include "presentation/DontDestroy.hpp"
#include "presentation/GameOver.hpp"
#include "presentation/HealthBarScript.hpp"
#include "presentation/InGameMenu.hpp"
#include "presentation/Legend.hpp"
#include "presentation/LevelLoader.hpp"
#include "presentation/LevelSoundManager.hpp"
#include "presentation/OptionsMenu.hpp"
#include "presentation/PhaseSign.hpp"
#include "presentation/PowBannerScript.hpp"
#include "presentation/PresentationStage.hpp"
#include "presentation/SeedEntry.hpp"
#include "presentation/SoundScript.hpp"
#include "presentation/StatusUIScript.hpp"
#include "presentation/TitleScreen.hpp"
#include "presentation/TutorialCoach.hpp"
#include "presentation/UnitInfoPage.hpp"
#include "presentation/Widgets.hpp"

namespace vl {

// The registry takes ownership of the stage through the unique_ptr. One instance can serve
// different scenes, because PresentationStage has no data members and its methods are given the
// scene or object to work on.
void RegisterPresentationComponents(ComponentRegistry& registry) {
    // The rules ask this for scene changes, the camera and the music.
    registry.OfferService<Stage>(std::make_unique<PresentationStage>());
    // The stage reaches LevelLoader and CameraScript by type, on the scene object named
    // "LevelLoader" and on the main camera's object. The string here names the component type, not
    // that object.
    registry.Register<LevelLoader>("LevelLoader");
    registry.Register<CameraScript>("CameraScript");
    registry.Register<PowBannerScript>("PowBannerScript");
    registry.Register<StatusUIScript>("StatusUIScript");
    // Scenes and menus.
    registry.Register<TitleScreen>("TitleScreen");
    registry.Register<InGameMenu>("InGameMenu");
    registry.Register<InGameMenuKeys>("InGameMenuKeys");
    registry.Register<GameOver>("GameOver");
    registry.Register<CreditsRoll>("CreditsRoll");
    registry.Register<DontDestroy>("DontDestroy");
    registry.Register<DiaryScript>("DiaryScript");
    registry.Register<UnitInfoPage>("UnitInfoPage");
    registry.Register<AchievementPage>("AchievementPage");
    registry.Register<HealthBarScript>("HealthBarScript");
    // PresentationStage looks for BGMPlayer on the object tagged "BGM" and for LevelSoundManager
    // on the one named "AmbientSound"; without them its music calls do nothing.
    registry.Register<BGMPlayer>("BGMPlayer");
    registry.Register<LevelSoundManager>("LevelSoundManager");
    registry.Register<SoundScript>("SoundScript");
    registry.Register<DieWhenDoneAudio>("DieWhenDoneAudio");
    registry.Register<BackgroundClouds>("BackgroundClouds");
    registry.Register<AlphaButton>("AlphaButton");
    registry.Register<VirButton>("VirButton");
    registry.Register<GUIScoreManager>("GUIScoreManager");
    // The player's aids and settings.
    registry.Register<BoardAids>("BoardAids");
    // OptionsMenu changes the options that others read: PhaseSign, for one, checks reduced motion
    // and skipped enemy animations as it updates.
    registry.Register<OptionsMenu>("OptionsMenu");
    registry.Register<PhaseSign>("PhaseSign");
    registry.Register<Legend>("Legend");
    registry.Register<ControlsList>("ControlsList");
    registry.Register<LegendRows>("LegendRows");
    registry.Register<SeedLabel>("SeedLabel");
    registry.Register<SeedEntry>("SeedEntry");
    registry.Register<TutorialCoach>("TutorialCoach");
}

}  // namespace vl
