#pragma once
#include <string>

#include "platform/core/Phrase.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class LevelLoader;
class UiText;
struct MapLoss;

// What happened, in a sentence: who struck the Queen, on which map and in which turn.
Phrase DescribeLoss(const MapLoss& loss);

// The screen of a lost map: says how it was lost, then tries the map again from the saved run
// (saved as the map began), or leaves for the scene the loader names.
class GameOver : public Component {
public:
    Ref<LevelLoader> lvlLoader;
    Ref<UiText> txtCause;

    void Start() override;
    // Escape (or a phone's back button) is the main-menu button.
    void Update() override;
    void btnLoad_Clicked();
    void btnMainMenu_Clicked();
    static void Describe(ComponentType& type);
};

}  // namespace vl
