#include "presentation/OptionsMenu.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "state/Game.hpp"

namespace vl {

namespace {

std::string OnOff(bool on) {
    return on ? "On" : "Off";
}

void Caption(const Ref<UiText>& text, const std::string& caption) {
    if (UiText* t = text.Get()) t->text = caption;
}

std::string Percent(float scale) {
    return std::to_string(static_cast<int>(scale * 100 + 0.5f)) + "%";
}

}  // namespace

Options& OptionsToChange() {
    if (!Game::current) Game::Create().hasRun = false;
    return Game::current->options;
}

void SaveOptions(Engine& engine) {
    if (Game::current) Game::current->options.Save(engine.storage(), engine.log());
    ApplyOptions(engine);
}

void ApplyOptions(Engine& engine) {
    engine.screen().textScale = CurrentOptions().TextScale;
}

void OptionsMenu::Update() {
    const Options& o = CurrentOptions();
    Caption(txtMarkings, "Highlight Markings: " + OnOff(o.HighlightMarkings));
    Caption(txtTextSize, "Text Size: " + Percent(o.TextScale));
    Caption(txtReducedMotion, "Reduced Motion: " + OnOff(o.ReducedMotion));
    Caption(txtAnimSpeed, "Animation Speed: " + std::to_string(o.AnimationSpeed) + "x");
    Caption(txtSkipEnemy, "Skip Enemy Animations: " + OnOff(o.SkipEnemyAnimations));
    Caption(txtDialogueTap, "Tap Finishes Sentence: " + OnOff(o.DialogueTapCompletesSentence));
    Caption(txtIntents, "Show Intents: " + OnOff(o.ShowIntents));
    Caption(txtHoldForecast, "Hold a Red Tile to Preview: " + OnOff(o.HoldForForecast));
}

template <class Change>
void OptionsMenu::ChangeOptions(Change change) {
    change(OptionsToChange());
    SaveOptions(engine());
    Update();
}

void OptionsMenu::BtnMarkings_Click() {
    ChangeOptions([](Options& o) { o.HighlightMarkings = !o.HighlightMarkings; });
}

void OptionsMenu::BtnTextSize_Click() {
    ChangeOptions([](Options& o) {
        o.TextScale = o.TextScale < 1.2f ? 1.25f : o.TextScale < 1.4f ? 1.5f : 1.0f;
    });
}

void OptionsMenu::BtnReducedMotion_Click() {
    ChangeOptions([](Options& o) { o.ReducedMotion = !o.ReducedMotion; });
}

void OptionsMenu::BtnAnimSpeed_Click() {
    ChangeOptions([](Options& o) { o.AnimationSpeed = o.AnimationSpeed >= 4 ? 1 : o.AnimationSpeed * 2; });
}

void OptionsMenu::BtnSkipEnemy_Click() {
    ChangeOptions([](Options& o) { o.SkipEnemyAnimations = !o.SkipEnemyAnimations; });
}

void OptionsMenu::BtnDialogueTap_Click() {
    ChangeOptions([](Options& o) { o.DialogueTapCompletesSentence = !o.DialogueTapCompletesSentence; });
}

void OptionsMenu::BtnShowIntents_Click() {
    ChangeOptions([](Options& o) { o.ShowIntents = !o.ShowIntents; });
}

void OptionsMenu::BtnHoldForecast_Click() {
    ChangeOptions([](Options& o) { o.HoldForForecast = !o.HoldForForecast; });
}

void OptionsMenu::Describe(ComponentType& type) {
    type.Field("txtMarkings", &OptionsMenu::txtMarkings)
        .Field("txtTextSize", &OptionsMenu::txtTextSize)
        .Field("txtReducedMotion", &OptionsMenu::txtReducedMotion)
        .Field("txtAnimSpeed", &OptionsMenu::txtAnimSpeed)
        .Field("txtSkipEnemy", &OptionsMenu::txtSkipEnemy)
        .Field("txtDialogueTap", &OptionsMenu::txtDialogueTap)
        .Field("txtIntents", &OptionsMenu::txtIntents)
        .Field("txtHoldForecast", &OptionsMenu::txtHoldForecast)
        .Method("BtnMarkings_Click", &OptionsMenu::BtnMarkings_Click)
        .Method("BtnTextSize_Click", &OptionsMenu::BtnTextSize_Click)
        .Method("BtnReducedMotion_Click", &OptionsMenu::BtnReducedMotion_Click)
        .Method("BtnAnimSpeed_Click", &OptionsMenu::BtnAnimSpeed_Click)
        .Method("BtnSkipEnemy_Click", &OptionsMenu::BtnSkipEnemy_Click)
        .Method("BtnDialogueTap_Click", &OptionsMenu::BtnDialogueTap_Click)
        .Method("BtnShowIntents_Click", &OptionsMenu::BtnShowIntents_Click)
        .Method("BtnHoldForecast_Click", &OptionsMenu::BtnHoldForecast_Click);
}

}  // namespace vl
