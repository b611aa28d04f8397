#pragma once
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class UiText;
struct Options;

// The accessibility and pace settings of the in-game menu: each button steps its setting on to the
// next choice, shows it in its caption, and the options file is written at once.
class OptionsMenu : public Component {
public:
    Ref<UiText> txtMarkings, txtTextSize, txtReducedMotion, txtAnimSpeed, txtSkipEnemy, txtDialogueTap,
        txtIntents, txtHoldForecast, txtLanguage;

    void Update() override;

    void BtnMarkings_Click();
    void BtnTextSize_Click();
    void BtnReducedMotion_Click();
    void BtnAnimSpeed_Click();
    void BtnSkipEnemy_Click();
    void BtnDialogueTap_Click();
    void BtnShowIntents_Click();
    void BtnHoldForecast_Click();
    // Steps through the system's language, English and each language the game has.
    void BtnLanguage_Click();

    static void Describe(ComponentType& type);

private:
    template <class Change>
    void ChangeOptions(Change change);
};

// The options to change: the current game's, made when there is none yet (a map opened by itself).
Options& OptionsToChange();
// Writes the options file (a failure is logged and play goes on) and puts them in force.
void SaveOptions(Engine& engine);
// Puts the options that reach the engine in force: the text size and the language, which every
// screen shows at once. A language whose catalog is missing or damaged shows in English (the
// catalog's fault is in the log).
void ApplyOptions(Engine& engine);
// The language texts are shown in ("de"), empty for English.
std::string ShownLanguage(Engine& engine);

}  // namespace vl
