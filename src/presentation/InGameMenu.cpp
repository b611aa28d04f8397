/*
 * Pauses the map behind a menu, edits the current game's two volumes, and leaves for the title
 * screen or the saved run. The buttons switch the menu object and its two panels on and off, and
 * those active flags are the record of which page is showing. The key handler reads them to choose
 * which button method to call, so keys and clicks share one path. Opening pairs with the back
 * button, which restores the pause state noted on opening.
 */
#include "presentation/InGameMenu.hpp"

#include "presentation/ControlsList.hpp"
#include "presentation/Legend.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/LevelLoader.hpp"
#include "presentation/ShowHide.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"
#include "turns/GameMaster.hpp"

namespace vl {

namespace {

// Without a slider the fallback comes back; the caller passes the present setting, so a menu
// lacking one leaves that volume as it was.
float SliderValue(const Ref<UiSlider>& slider, float otherwise) {
    const UiSlider* s = slider.Get();
    return s ? s->value : otherwise;
}

LevelLoader* SceneLoader(Scene& scene) {
    SceneObject* o = scene.Find("LevelLoader").Get();
    return o ? o->GetComponent<LevelLoader>() : nullptr;
}

}  // namespace

GameMaster* InGameMenu::TurnController() {
    if (!GM) GM = ComponentOf<GameMaster>(scene().Find("GameMaster"));
    return GM.Get();
}

bool InGameMenu::IsShown() const {
    return object().ActiveSelf();
}

bool InGameMenu::SettingsShown() const {
    return IsShown() && ShownInHierarchy(SettingsPanel);
}

void InGameMenu::Update() {
    if (Game::current && SettingsShown()) CopySlidersToSettings();
}

void InGameMenu::CopySlidersToSettings() {
    PlayerMeta& meta = Game::current->playerMeta;
    meta.MusicVolume = SliderValue(MusicSlider, meta.MusicVolume);
    meta.SoundEffVol = SliderValue(SoundFxSlider, meta.SoundEffVol);
}

void InGameMenu::BtnMenu_Click() {
    // A second click must stop here: it would note the menu's own pause as the earlier state, and
    // closing would then leave the map paused.
    if (IsShown()) return;
    if (GameMaster* gm = TurnController()) {
        pausedBefore_ = gm->IsPaused;
        gm->IsPaused = true;
    }
    object().SetActive(true);
}

void InGameMenu::BtnBack_Click() {
    // A map that was already over stays paused; only the menu's own pause is lifted.
    if (GameMaster* gm = TurnController()) gm->IsPaused = pausedBefore_;
    pausedBefore_ = false;
    object().SetActive(false);
}

// The sliders take the stored volumes in the same call that shows the panel, before Update next
// copies sliders to settings; otherwise their old positions would overwrite the stored volumes.
void InGameMenu::BtnSettings_Click() {
    SetShown(MainPanel, false);
    SetShown(SettingsPanel, true);
    if (!Game::current) return;
    const PlayerMeta& meta = Game::current->playerMeta;
    if (UiSlider* s = MusicSlider.Get()) s->SetValue(meta.MusicVolume);
    if (UiSlider* s = SoundFxSlider.Get()) s->SetValue(meta.SoundEffVol);
}

void InGameMenu::BtnBackToMenu_Click() {
    // Update stops copying once the panel is hidden, so the last slider positions are taken first.
    if (Game::current) CopySlidersToSettings();
    SetShown(SettingsPanel, false);
    SetShown(MainPanel, true);
}

void InGameMenu::BtnMainMenu_Click() {
    if (Game::current) SaveLoad::SaveMeta(engine().storage(), engine().log());
    if (LevelLoader* loader = SceneLoader(scene())) {
        // A transition already under way keeps its target and is not started twice.
        if (loader->IsLeaving()) return;
        loader->NextScene = "TitleScreen";
        loader->LoadNextLevel();
    } else {
        scene().RequestLoad("TitleScreen");
    }
}

void InGameMenu::BtnLoad_Click() {
    if (LevelLoader* loader = SceneLoader(scene())) {
        if (!loader->IsLeaving()) loader->ContinueSavedRun();
    } else {
        SaveLoad::LoadGame(engine());
    }
}

void InGameMenu::Describe(ComponentType& type) {
    type.Field("GM", &InGameMenu::GM)
        .Field("MainPanel", &InGameMenu::MainPanel)
        .Field("SettingsPanel", &InGameMenu::SettingsPanel)
        .Field("MusicSlider", &InGameMenu::MusicSlider)
        .Field("SoundFxSlider", &InGameMenu::SoundFxSlider)
        .Method("BtnMenu_Click", &InGameMenu::BtnMenu_Click)
        .Method("BtnBack_Click", &InGameMenu::BtnBack_Click)
        .Method("BtnSettings_Click", &InGameMenu::BtnSettings_Click)
        .Method("BtnBackToMenu_Click", &InGameMenu::BtnBackToMenu_Click)
        .Method("BtnMainMenu_Click", &InGameMenu::BtnMainMenu_Click)
        .Method("BtnLoad_Click", &InGameMenu::BtnLoad_Click);
}

// One press undoes one step, innermost first. The early returns keep the press that closes the
// legend or the controls list from also closing the menu.
void InGameMenuKeys::Update() {
    InGameMenu* m = menu.Get();
    if (!m || !engine().input().BackDown()) return;
    // An open legend closes first, back to the menu it was opened from.
    if (Legend* legend = scene().FindObjectOfType<Legend>(); legend && legend->IsOpen()) {
        legend->BtnCloseLegend_Click();
        return;
    }
    if (ControlsList* controls = scene().FindObjectOfType<ControlsList>(); controls && controls->IsOpen()) {
        controls->BtnCloseControls_Click();
        return;
    }
    if (!m->IsShown())
        m->BtnMenu_Click();
    else if (m->SettingsShown())
        m->BtnBackToMenu_Click();
    else
        m->BtnBack_Click();
}

void InGameMenuKeys::Describe(ComponentType& type) {
    type.Field("menu", &InGameMenuKeys::menu);
}

}  // namespace vl
