#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class GameMaster;
class UiSlider;

// The menu over a map: pause, the two volume sliders, loading the saved run and going back to
// the title screen. It sits on the menu object itself, which is hidden while playing.
class InGameMenu : public Component {
public:
    Ref<GameMaster> GM;
    ObjectRef MainPanel;
    ObjectRef SettingsPanel;
    Ref<UiSlider> MusicSlider;
    Ref<UiSlider> SoundFxSlider;

    void Update() override;

    void BtnMenu_Click();
    void BtnBack_Click();
    void BtnSettings_Click();
    void BtnBackToMenu_Click();
    void BtnMainMenu_Click();
    void BtnLoad_Click();

    bool IsShown() const;
    bool SettingsShown() const;

    static void Describe(ComponentType& type);

private:
    // The map's turn controller: the one the scene named, else the object "GameMaster".
    GameMaster* TurnController();
    void CopySlidersToSettings();
    // Whether the map was already paused (a won or lost map) when the menu opened.
    bool pausedBefore_ = false;
};

// Escape (or a phone's back button) opens the in-game menu, steps back out of its settings and
// closes it. It lives on an object that stays active while the menu is hidden.
class InGameMenuKeys : public Component {
public:
    Ref<InGameMenu> menu;

    void Update() override;
    static void Describe(ComponentType& type);
};

}  // namespace vl
