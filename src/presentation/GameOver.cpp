/*
 * Tells the player how the last game was lost and offers two ways on. Start takes the loss record
 * from the shared Game state, has DescribeLoss build the sentence out of attacker, place and turn,
 * and then clears the record. Both buttons go through the level loader, one to continue the saved
 * run and the other to the loader's next scene, and the back input acts as the second.
 */
#include "presentation/GameOver.hpp"

#include <utility>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/LevelLoader.hpp"
#include "state/Game.hpp"
#include "state/GlobalLookup.hpp"
#include "state/SaveLoad.hpp"

namespace vl {

namespace {

// Who struck the Queen, as the sentence on the game-over screen begins: the diary's name for the
// class.
Phrase Attacker(const std::string& unitClass) {
    static constexpr std::pair<const char*, const char*> kAttackers[] = {
        // Translators: begins the sentence "... struck her down on The River, in turn 3."
        {"civilian", Tr("A peasant")}, {"knight", Tr("A knight")},
        {"ranger", Tr("A ranger")},    {"duelist", Tr("A duelist")},
        {"dragoon", Tr("A dragoon")},  {"inquisitor", Tr("An inquisitor")},
        {"thug", Tr("A highwayman")},  {"bknight", Tr("A knave")},
        {"spearman", Tr("A pikeman")}, {"berserker", Tr("A barbarian")},
        {"reaper", Tr("A reaper")},    {"blackguard", Tr("A blackguard")},
        {"behemoth", Tr("A brute")},   {"assassin", Tr("An assassin")},
    };
    // Compares the internal class name, so "thug" gives "A highwayman"; a name not in the table,
    // an empty one included, falls through to "An enemy".
    for (const auto& [name, said] : kAttackers)
        if (unitClass == name) return said;
    return Tr("An enemy");
}

Phrase WhereLost(const MapLoss& loss) {
    // Type 1 is named by its level number, so map 3 gives "on level 3 of the adventure". For type
    // 0, maps 1 to 3 are the tutorial, and map 4 goes by its map name below.
    if (loss.gameType == 1)
        return Phrase(Tr("on level {level} of the adventure"))
            .WithShown("level", std::to_string(loss.mapNum));
    if (loss.gameType == 0 && loss.mapNum >= 1 && loss.mapNum <= 3) return Tr("in the tutorial");
    return Phrase(Tr("on {map}")).With("map", GlobalLookup::MapName(loss.gameType, loss.mapNum));
}

}  // namespace

Phrase DescribeLoss(const MapLoss& loss) {
    // A turn of 0 or less picks the sentence without a turn, so the {turn} slot appears only when
    // it gets filled below.
    Phrase said(loss.turn > 0 ? Tr("{attacker} struck her down {where}, in turn {turn}.")
                              : Tr("{attacker} struck her down {where}."));
    said.With("attacker", Attacker(loss.attackerClass)).With("where", WhereLost(loss));
    if (loss.turn > 0) said.WithShown("turn", std::to_string(loss.turn));
    return said;
}

void GameOver::Start() {
    if (!Game::current || !Game::current->lastLoss) return;
    if (UiText* t = txtCause.Get()) t->Show(DescribeLoss(*Game::current->lastLoss));
    // Cleared only after the text is made, since DescribeLoss reads the record by reference.
    // Clearing it keeps a later visit from showing this loss again.
    Game::current->lastLoss.reset();
}

void GameOver::Update() {
    const Input& input = engine().input();
    if (input.BackDown()) btnMainMenu_Clicked();
}

void GameOver::btnLoad_Clicked() {
    if (LevelLoader* loader = lvlLoader.Get(); loader && !loader->IsLeaving()) loader->ContinueSavedRun();
}

// Sets no scene name itself, so where it leads depends on the loader's own next scene. While the
// loader is leaving, further presses do nothing.
void GameOver::btnMainMenu_Clicked() {
    if (LevelLoader* loader = lvlLoader.Get(); loader && !loader->IsLeaving()) loader->LoadNextLevel();
}

void GameOver::Describe(ComponentType& type) {
    type.Field("lvlLoader", &GameOver::lvlLoader)
        .Field("txtCause", &GameOver::txtCause)
        .Method("btnLoad_Clicked", &GameOver::btnLoad_Clicked)
        .Method("btnMainMenu_Clicked", &GameOver::btnMainMenu_Clicked);
}

}  // namespace vl
