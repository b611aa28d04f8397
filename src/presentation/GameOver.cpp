/*
 * Both ways off this screen go through the scene loader, and do nothing if it is absent or already
 * leaving.
 */
#include "presentation/GameOver.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "presentation/LevelLoader.hpp"
#include "state/SaveLoad.hpp"

namespace vl {

void GameOver::Update() {
    const Input& input = engine().input();
    if (input.BackDown()) btnMainMenu_Clicked();
}

void GameOver::btnLoad_Clicked() {
    if (LevelLoader* loader = lvlLoader.Get(); loader && !loader->IsLeaving()) SaveLoad::LoadGame(*loader);
}

void GameOver::btnMainMenu_Clicked() {
    // NextScene is not set here, unlike in the diary and the in-game menu, so the loader's own
    // field decides the destination.
    if (LevelLoader* loader = lvlLoader.Get(); loader && !loader->IsLeaving()) loader->LoadNextLevel();
}

void GameOver::Describe(ComponentType& type) {
    type.Field("lvlLoader", &GameOver::lvlLoader)
        .Method("btnLoad_Clicked", &GameOver::btnLoad_Clicked)
        .Method("btnMainMenu_Clicked", &GameOver::btnMainMenu_Clicked);
}

}  // namespace vl
