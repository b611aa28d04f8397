#pragma once
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Routine.hpp"

namespace vl {

class Animator;
class Canvas;
class ComponentType;

// Moves the game on to the next scene by name, behind a timed transition: a new scene starts
// with the transition picture in front, which moves behind everything once `transitionTime` has
// passed; leaving brings it to the front again and plays "Start" before the next scene loads.
class LevelLoader : public Component {
public:
    Ref<Animator> transition;
    Ref<Canvas> MyCanvas;
    std::string NextScene = "TestScene";
    float transitionTime = 1.0f;
    float transitionTimer = 0;

    void Update() override;
    // Starts the transition to the scene that NextScene names now.
    void LoadNextLevel();
    // Loads the saved run into Game::current and moves on to its scene through the transition;
    // another game type keeps the scene NextScene names. False, changing nothing, without a run.
    bool ContinueSavedRun();
    // A transition to another scene has started; the scene is about to change.
    bool IsLeaving() const { return leaving_; }
    static void Describe(ComponentType& type);

private:
    Routine Leave(std::string sceneName);
    bool leaving_ = false;
};

}  // namespace vl
