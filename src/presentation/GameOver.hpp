#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class LevelLoader;

// The screen of a lost map: load the saved run, or leave for the scene the loader names.
class GameOver : public Component {
public:
    Ref<LevelLoader> lvlLoader;

    // Escape (or a phone's back button) is the main-menu button.
    void Update() override;
    void btnLoad_Clicked();
    void btnMainMenu_Clicked();
    static void Describe(ComponentType& type);
};

}  // namespace vl
