/*
 * Fades between scenes by moving a canvas in front or behind and timing the change. Update runs
 * the arrival timer and then puts the canvas behind; LoadNextLevel brings it forward and starts
 * the Leave routine, which requests the scene after the wait. NextScene must be set before
 * LoadNextLevel is called.
 */
#include "presentation/LevelLoader.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Animator.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/scene/Scene.hpp"
#include "state/SaveLoad.hpp"

namespace vl {

void LevelLoader::Update() {
    // Once the time is up this does nothing more, until Leave sets the timer back to 0.
    if (transitionTimer >= transitionTime) return;
    transitionTimer += engine().time().deltaTime;
    if (transitionTimer >= transitionTime)
        if (Canvas* canvas = MyCanvas.Get()) canvas->sortingOrder = -1;
}

bool LevelLoader::ContinueSavedRun() {
    const std::optional<Player> run = SaveLoad::TakeSavedRun(engine());
    if (!run) return false;
    if (auto scene = SaveLoad::ContinueSceneName(*run)) NextScene = *scene;
    LoadNextLevel();
    return true;
}

void LevelLoader::LoadNextLevel() {
    if (Canvas* canvas = MyCanvas.Get()) canvas->sortingOrder = 1;
    if (transitionTime <= 0) {
        scene().RequestLoad(NextScene);  // no transition to wait for
        return;
    }
    leaving_ = true;
    // The name is passed by value and kept by the routine, so changing NextScene during the wait
    // does not redirect it.
    scene().StartRoutine(*this, Leave(NextScene));
}

Routine LevelLoader::Leave(std::string sceneName) {
    if (Animator* animator = transition.Get()) animator->SetTrigger("Start");
    co_await WaitSeconds{transitionTime};
    scene().RequestLoad(sceneName);
    co_await NextFrame{};
    // Still here: the scene could not be loaded (the log says why). Show this one again.
    leaving_ = false;
    // Restarting the timer lets Update move the canvas behind again after another transitionTime.
    transitionTimer = 0;
    if (Animator* animator = transition.Get()) animator->SetTrigger("Return");
}

void LevelLoader::Describe(ComponentType& type) {
    type.Field("transition", &LevelLoader::transition)
        .Field("MyCanvas", &LevelLoader::MyCanvas)
        .Field("NextScene", &LevelLoader::NextScene)
        .Field("transitionTime", &LevelLoader::transitionTime)
        .Field("transitionTimer", &LevelLoader::transitionTimer)
        .Method("LoadNextLevel", &LevelLoader::LoadNextLevel);
}

}  // namespace vl
