#include "presentation/GameOver.hpp"

#include <cctype>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/DiaryClasses.hpp"
#include "presentation/LevelLoader.hpp"
#include "state/Game.hpp"
#include "state/GlobalLookup.hpp"
#include "state/SaveLoad.hpp"

namespace vl {

namespace {

// "a highwayman", "an assassin": the diary's name for the class.
std::string Attacker(const std::string& unitClass) {
    const DiaryClass* row = FindDiaryClass(unitClass);
    if (!row) return "an enemy";
    std::string name(row->title);
    if (name.rfind("The ", 0) == 0) name.erase(0, 4);
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool vowel = !name.empty() && std::string("aeiou").find(name[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
}

std::string WhereLost(const MapLoss& loss) {
    if (loss.gameType == 1) return "on level " + std::to_string(loss.mapNum) + " of the adventure";
    if (loss.gameType == 0 && loss.mapNum >= 1 && loss.mapNum <= 3) return "in the tutorial";
    return "on " + GlobalLookup::MapName(loss.gameType, loss.mapNum);
}

}  // namespace

std::string DescribeLoss(const MapLoss& loss) {
    std::string what = Attacker(loss.attackerClass);
    what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
    what += " struck her down " + WhereLost(loss);
    if (loss.turn > 0) what += ", in turn " + std::to_string(loss.turn);
    return what + ".";
}

void GameOver::Start() {
    if (!Game::current || !Game::current->lastLoss) return;
    if (UiText* t = txtCause.Get()) t->text = DescribeLoss(*Game::current->lastLoss);
    Game::current->lastLoss.reset();
}

void GameOver::Update() {
    const Input& input = engine().input();
    if (input.BackDown()) btnMainMenu_Clicked();
}

void GameOver::btnLoad_Clicked() {
    if (LevelLoader* loader = lvlLoader.Get(); loader && !loader->IsLeaving()) loader->ContinueSavedRun();
}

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
