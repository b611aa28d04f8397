#pragma once
#include <cstdint>
#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class Game;
class LevelLoader;
class UiButton;
class UiText;

// The title screen: a new campaign (with or without the tutorial), a new adventure, continuing
// the saved run, the diary, the credits and quitting, with a panel that describes the saved run.
class TitleScreen : public Component {
public:
    Ref<LevelLoader> levelLoader;
    ObjectRef SkipTutorialPanel;
    ObjectRef SavedDataPanel;
    Ref<UiText> txtSavedType;
    Ref<UiText> txtSavedProg;
    Ref<UiText> txtSavedMapName;
    Ref<UiButton> btnLoad;
    Ref<UiText> txtSavedSeed;  // an adventure run's seed
    Ref<UiText> txtRestored;   // says the damaged run file was replaced by its backup
    // Asks before a new run replaces the saved one, saying what would be lost.
    ObjectRef ReplaceRunPanel;
    Ref<UiText> txtReplaceRun;

    void Start() override;
    void Update() override;

    void btnNewCampaign_Click();
    void btnNewCampSkipTut_Click();
    void btnNewCampNoSkipTut_Click();
    void btnNewAdventure_Click();
    // A new adventure from a chosen seed (the seed panel's start button).
    void StartAdventure(std::int32_t seed);
    void btnLoad_Click();
    void btnDiary_Click();
    void btnCredits_Click();
    void btnQuit_Click();
    // Closes the skip-tutorial panel without starting anything.
    void btnCloseSkipTut_Click();
    // The two answers of the replace-run question.
    void btnReplaceRun_Click();
    void btnKeepRun_Click();

    static void Describe(ComponentType& type);

private:
    // The current game, made and filled from the save files when the process has none yet.
    static Game& CurrentGame(Engine& engine);
    void StartCampaign(bool withTutorial);
    void OfferCampaign();
    void StartAdventureNow(std::int32_t seed);
    // Runs `start` at once when no run is saved, else once the player agrees to replace it.
    void AskBeforeReplacing(const char* newRun, std::function<void()> start);
    std::function<void()> pendingStart_;
    void GoTo(const char* sceneName);
    // Once the loader is on its way to another scene, further presses are ignored, so a second
    // tap cannot start a different run than the scene being loaded.
    bool Leaving() const;
};

}  // namespace vl
