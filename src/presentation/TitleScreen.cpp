/*
 * Runs the title menu on top of the one current game, which is filled from storage on first use.
 * Start shows what became of the saved run, and the button handlers begin a new run, continue the
 * saved one or leave for another scene. Each new run first passes AskBeforeReplacing, which starts
 * it at once or keeps it in pendingStart_ until the player answers. The start then replaces the
 * game's player, marks the run as present and leaves through GoTo.
 */
#include "presentation/TitleScreen.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/LevelLoader.hpp"
#include "presentation/OptionsMenu.hpp"
#include "presentation/Progress.hpp"
#include "presentation/SeedEntry.hpp"
#include "presentation/ShowHide.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"

namespace vl {

namespace {

// Begins from a default Player, so nothing of the replaced run carries over. Type 0 is the
// campaign and type 1 the adventure.
Player NewRun(std::int32_t gameType, std::int32_t seed) {
    Player run;
    run.GameType = gameType;
    run.Seed = seed;
    return run;
}

}  // namespace

// Storage is read only when no current game exists. Coming back to the title with a game in memory
// keeps that game as it is.
Game& TitleScreen::CurrentGame(Engine& engine) {
    if (Game::current) return *Game::current;
    Game& game = Game::Create();
    game.playerMeta = SaveLoad::LoadMeta(engine.storage());
    game.options = Options::Load(engine.storage());
    ApplyOptions(engine);
    // The run file is tried alone first, because the call below returns a run without telling
    // which file it came from. A failure here followed by a run there means the backup was used; a
    // failure with no run does not count as restored.
    const bool damaged = !SaveLoad::LoadPlayer(engine.storage());
    std::optional<Player> saved = SaveLoad::LoadPlayerOrBackup(engine.storage(), engine.log());
    game.hasRun = saved.has_value();
    game.restoredFromBackup = damaged && saved;
    game.runLost = SaveLoad::RunLost(engine.storage());
    if (saved) game.player = std::move(*saved);
    return game;
}

void TitleScreen::Start() {
    Game& game = CurrentGame(engine());
    if (UiText* t = txtRestored.Get()) {
        // Only one message fits, in this order: restored, lost, save failed. With none of them the
        // text is empty and its object is switched off.
        t->text = game.restoredFromBackup ? std::string(SaveLoad::RestoredMessage)
                  : game.runLost          ? std::string(SaveLoad::LostMessage)
                  : game.saveFailed       ? std::string(SaveLoad::SaveFailedMessage)
                                          : std::string();
        t->object().SetActive(!t->text.empty());
    }
    // Cleared once reported, so the next visit to the title with the same game does not repeat the
    // message.
    game.restoredFromBackup = false;
    game.runLost = false;
    game.saveFailed = false;
    if (!game.hasRun) return;
    if (UiText* t = txtSavedSeed.Get()) t->Show(SeedCaption(game.player));
    const std::optional<SavedRunTexts> texts = DescribeSavedRun(game.player);
    SetShown(SavedDataPanel, true);
    if (UiButton* load = btnLoad.Get()) load->object().SetActive(true);
    // The panel and the load button are already on here, so a run that cannot be described can
    // still be loaded.
    if (!texts) return;
    if (UiText* t = txtSavedType.Get()) t->Show(texts->type);
    if (UiText* t = txtSavedProg.Get()) t->Show(texts->progress);
    if (UiText* t = txtSavedMapName.Get()) t->Show(texts->mapName);
}

void TitleScreen::Update() {
    if (!engine().input().BackDown()) return;
    // One press of back closes one panel, the replace question before the tutorial one.
    if (ShownSelf(ReplaceRunPanel))
        btnKeepRun_Click();
    else if (ShownSelf(SkipTutorialPanel))
        btnCloseSkipTut_Click();
}

bool TitleScreen::Leaving() const {
    const LevelLoader* loader = levelLoader.Get();
    return loader && loader->IsLeaving();
}

void TitleScreen::btnNewCampaign_Click() {
    if (Leaving()) return;
    AskBeforeReplacing(Tr("Start a new campaign?"), [this] { OfferCampaign(); });
}

void TitleScreen::OfferCampaign() {
    // Only a player who has completed the tutorial is offered to skip it; for others the campaign
    // starts with it at once.
    if (CurrentGame(engine()).playerMeta.CompletedTutorial) {
        SetShown(SkipTutorialPanel, true);
        return;
    }
    StartCampaign(true);
}

void TitleScreen::btnNewCampSkipTut_Click() {
    StartCampaign(false);
}

void TitleScreen::btnNewCampNoSkipTut_Click() {
    StartCampaign(true);
}

void TitleScreen::btnCloseSkipTut_Click() {
    SetShown(SkipTutorialPanel, false);
}

void TitleScreen::StartCampaign(bool withTutorial) {
    // Checked again because the tutorial panel's buttons come straight here, without passing
    // btnNewCampaign_Click.
    if (Leaving()) return;
    Game& game = CurrentGame(engine());
    game.player = NewRun(0, engine().ClockMillisecond());
    game.hasRun = true;
    if (withTutorial) {
        GoTo("Tutorial1");
    } else {
        // Must follow the assignment of the new run, which would otherwise reset the map number.
        game.player.MapNum = 4;
        GoTo("City1");
    }
}

void TitleScreen::btnNewAdventure_Click() {
    StartAdventure(engine().ClockMillisecond());
}

void TitleScreen::StartAdventure(std::int32_t seed) {
    if (Leaving()) return;
    // The seed is captured by value, so the run that starts after the answer uses the seed given
    // when the question was asked.
    AskBeforeReplacing(Tr("Start a new adventure?"), [this, seed] { StartAdventureNow(seed); });
}

void TitleScreen::StartAdventureNow(std::int32_t seed) {
    if (Leaving()) return;
    Game& game = CurrentGame(engine());
    // Replaces the whole player, so it has to come before the AddVorlans calls or their additions
    // would be lost.
    game.player = NewRun(1, seed);
    game.player.AddVorlans("ranger", 4);
    game.player.AddVorlans("knight", 4);
    game.player.AddVorlans("knight", 4);
    game.hasRun = true;
    GoTo("RandLevel");
}

void TitleScreen::AskBeforeReplacing(const char* newRun, std::function<void()> start) {
    const Game& game = CurrentGame(engine());
    // Without a panel the question could never be answered, so the run starts straight away.
    if (!game.hasRun || !ReplaceRunPanel) {
        start();
        return;
    }
    pendingStart_ = std::move(start);
    if (UiText* t = txtReplaceRun.Get()) t->Show(ReplaceRunQuestion(newRun, game.player));
    SetShown(ReplaceRunPanel, true);
}

void TitleScreen::btnReplaceRun_Click() {
    SetShown(ReplaceRunPanel, false);
    // The start is taken out and the member emptied before the call, so a second press finds
    // nothing to run. The explicit null is needed because a moved-from std::function may still
    // hold something.
    std::function<void()> start = std::move(pendingStart_);
    pendingStart_ = nullptr;
    if (start) start();
}

void TitleScreen::btnKeepRun_Click() {
    SetShown(ReplaceRunPanel, false);
    // Dropping the pending start leaves the saved run untouched.
    pendingStart_ = nullptr;
}

void TitleScreen::btnLoad_Click() {
    if (Leaving()) return;
    // Called for its effect alone: it makes sure a current game exists before the run is
    // continued.
    CurrentGame(engine());
    if (LevelLoader* loader = levelLoader.Get())
        loader->ContinueSavedRun();
    else
        SaveLoad::LoadGame(engine());
}

void TitleScreen::btnDiary_Click() {
    if (!Leaving()) GoTo("QueensDiary");
}

void TitleScreen::btnCredits_Click() {
    if (!Leaving()) GoTo("Credits");
}

void TitleScreen::btnQuit_Click() {
    engine().Quit();
}

void TitleScreen::GoTo(const char* sceneName) {
    if (LevelLoader* loader = levelLoader.Get()) {
        // The loader needs its target before it is told to go. Without a loader the scene is
        // requested directly, and Leaving stays false.
        loader->NextScene = sceneName;
        loader->LoadNextLevel();
    } else {
        scene().RequestLoad(sceneName);
    }
}

// StartAdventure is not registered: SeedEntry calls it directly through its title reference.
void TitleScreen::Describe(ComponentType& type) {
    type.Field("levelLoader", &TitleScreen::levelLoader)
        .Field("SkipTutorialPanel", &TitleScreen::SkipTutorialPanel)
        .Field("SavedDataPanel", &TitleScreen::SavedDataPanel)
        .Field("txtSavedType", &TitleScreen::txtSavedType)
        .Field("txtSavedProg", &TitleScreen::txtSavedProg)
        .Field("txtSavedMapName", &TitleScreen::txtSavedMapName)
        .Field("btnLoad", &TitleScreen::btnLoad)
        .Field("txtSavedSeed", &TitleScreen::txtSavedSeed)
        .Field("txtRestored", &TitleScreen::txtRestored)
        .Field("ReplaceRunPanel", &TitleScreen::ReplaceRunPanel)
        .Field("txtReplaceRun", &TitleScreen::txtReplaceRun)
        .Method("btnNewCampaign_Click", &TitleScreen::btnNewCampaign_Click)
        .Method("btnNewCampSkipTut_Click", &TitleScreen::btnNewCampSkipTut_Click)
        .Method("btnNewCampNoSkipTut_Click", &TitleScreen::btnNewCampNoSkipTut_Click)
        .Method("btnCloseSkipTut_Click", &TitleScreen::btnCloseSkipTut_Click)
        .Method("btnReplaceRun_Click", &TitleScreen::btnReplaceRun_Click)
        .Method("btnKeepRun_Click", &TitleScreen::btnKeepRun_Click)
        .Method("btnNewAdventure_Click", &TitleScreen::btnNewAdventure_Click)
        .Method("btnLoad_Click", &TitleScreen::btnLoad_Click)
        .Method("btnDiary_Click", &TitleScreen::btnDiary_Click)
        .Method("btnCredits_Click", &TitleScreen::btnCredits_Click)
        .Method("btnQuit_Click", &TitleScreen::btnQuit_Click);
}

}  // namespace vl
