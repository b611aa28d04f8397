/*
 * Steps the player's settings, shows them in the menu's captions and puts them in force. A click
 * handler hands ChangeOptions a small function that edits the current game's options; the options
 * are then saved and applied to the engine, and the captions are written again. The free functions
 * share that path, so code outside the menu can change, save or apply options in the same way. The
 * state lives in Game::current->options and not in the menu, which holds only references to its
 * texts.
 */
#include "presentation/OptionsMenu.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "state/Game.hpp"

namespace vl {

namespace {

// A setting's button: its name and what it is set to.
void Caption(const Ref<UiText>& text, const char* caption, Phrase setting) {
    // The caption must contain {setting}, the slot this fills. A reference that leads to no text
    // is skipped, so a menu may lack some of the captions.
    if (UiText* t = text.Get()) t->Show(Phrase(caption).With("setting", std::move(setting)));
}

void OnOffCaption(const Ref<UiText>& text, const char* caption, bool on) {
    Caption(text, caption, Phrase(on ? Tr("On") : Tr("Off")));
}

// Adding 0.5 before the cast rounds to the nearest whole number, since the cast alone cuts off the
// fraction: 1.25 gives 125.5 and shows 125, and a product just under 110 still shows 110.
Phrase Percent(float scale) {
    // Translators: a share in percent; German and Spanish set a no-break space before the sign
    return Phrase(Tr("{percent}%"))
        .WithShown("percent", std::to_string(static_cast<int>(scale * 100 + 0.5f)));
}

}  // namespace

Options& OptionsToChange() {
    // A game made only to hold options is marked as having no run, so that it does not pass for
    // one in progress.
    if (!Game::current) Game::Create().hasRun = false;
    return Game::current->options;
}

void SaveOptions(Engine& engine) {
    // Without a current game there is nothing to write, but the options are still applied below.
    if (Game::current) Game::current->options.Save(engine.storage(), engine.log());
    ApplyOptions(engine);
}

std::string ShownLanguage(Engine& engine) {
    // The stored choice may be empty, which leaves the pick to the system's languages; the
    // function passed last tells PickLanguage which codes the engine has.
    return PickLanguage(CurrentOptions().Language, engine.SystemLanguages(),
                        [&](const std::string& code) { return engine.HasLanguage(code); });
}

void ApplyOptions(Engine& engine) {
    // Both values are read afresh from CurrentOptions, so a change has to be stored there before
    // this is called.
    engine.screen().textScale = CurrentOptions().TextScale;
    engine.UseLanguage(ShownLanguage(engine));
}

// Rewrites the captions from the current options and keeps no copy of them, so a change made
// elsewhere shows at the next call too.
void OptionsMenu::Update() {
    const Options& o = CurrentOptions();
    OnOffCaption(txtMarkings, Tr("Highlight Markings: {setting}"), o.HighlightMarkings);
    Caption(txtTextSize, Tr("Text Size: {setting}"), Percent(o.TextScale));
    OnOffCaption(txtReducedMotion, Tr("Reduced Motion: {setting}"), o.ReducedMotion);
    Caption(txtAnimSpeed, Tr("Animation Speed: {setting}"),
            Phrase(Tr("{times}x")).WithShown("times", std::to_string(o.AnimationSpeed)));
    OnOffCaption(txtSkipEnemy, Tr("Skip Enemy Animations: {setting}"), o.SkipEnemyAnimations);
    OnOffCaption(txtDialogueTap, Tr("Tap Finishes Sentence: {setting}"), o.DialogueTapCompletesSentence);
    OnOffCaption(txtIntents, Tr("Show Intents: {setting}"), o.ShowIntents);
    OnOffCaption(txtHoldForecast, Tr("Hold a Red Tile to Preview: {setting}"), o.HoldForForecast);
    // The name comes from the catalog in use and not from the stored code, so a language that
    // could not be loaded is not named as if it were showing. With no catalog the texts are in
    // English.
    const Catalog* shown = engine().screen().catalog;
    Phrase name = Phrase::Shown(shown ? shown->Name() : "English");
    // Translators: the language setting left to the system; {language} is the language's own name
    Caption(txtLanguage, Tr("Language: {setting}"),
            o.Language.empty() ? Phrase(Tr("System ({language})")).With("language", std::move(name)) : name);
}

// The order matters: the change is stored first, saving then applies it, and the captions come
// last so that they are built with the new language and text size already in force. The change
// runs before this returns, so a lambda may capture the caller's locals by reference.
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
    // Cycles 100%, 125%, 150% and back. The limits lie between the steps, so no exact float
    // comparison is needed and an odd stored value still moves on: 1.3 is not below 1.2 but is
    // below 1.4, so it becomes 1.5.
    ChangeOptions([](Options& o) {
        o.TextScale = o.TextScale < 1.2f ? 1.25f : o.TextScale < 1.4f ? 1.5f : 1.0f;
    });
}

void OptionsMenu::BtnReducedMotion_Click() {
    ChangeOptions([](Options& o) { o.ReducedMotion = !o.ReducedMotion; });
}

void OptionsMenu::BtnAnimSpeed_Click() {
    // Doubles from 1 to 2 to 4, then returns to 1; a stored value above 4 also returns to 1.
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

void OptionsMenu::BtnLanguage_Click() {
    // The empty code stands for the system's language and comes first, so it is also where the
    // cycle restarts.
    std::vector<std::string> choices = {"", "en"};
    for (const Resources::Language& l : engine().resources().Languages())
        choices.push_back(l.code);
    ChangeOptions([&](Options& o) {
        // A stored code that is not among the choices, such as a language no longer there, goes
        // back to the system's language, as does the last choice. The end test comes first because
        // at + 1 must not be formed from end().
        auto at = std::find(choices.begin(), choices.end(), o.Language);
        o.Language = at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
    });
}

// Lists the captions and click handlers under their member names. Nothing in this class calls the
// handlers directly, so a new button needs its entry here as well as its method.
void OptionsMenu::Describe(ComponentType& type) {
    type.Field("txtMarkings", &OptionsMenu::txtMarkings)
        .Field("txtTextSize", &OptionsMenu::txtTextSize)
        .Field("txtReducedMotion", &OptionsMenu::txtReducedMotion)
        .Field("txtAnimSpeed", &OptionsMenu::txtAnimSpeed)
        .Field("txtSkipEnemy", &OptionsMenu::txtSkipEnemy)
        .Field("txtDialogueTap", &OptionsMenu::txtDialogueTap)
        .Field("txtIntents", &OptionsMenu::txtIntents)
        .Field("txtHoldForecast", &OptionsMenu::txtHoldForecast)
        .Field("txtLanguage", &OptionsMenu::txtLanguage)
        .Method("BtnMarkings_Click", &OptionsMenu::BtnMarkings_Click)
        .Method("BtnTextSize_Click", &OptionsMenu::BtnTextSize_Click)
        .Method("BtnReducedMotion_Click", &OptionsMenu::BtnReducedMotion_Click)
        .Method("BtnAnimSpeed_Click", &OptionsMenu::BtnAnimSpeed_Click)
        .Method("BtnSkipEnemy_Click", &OptionsMenu::BtnSkipEnemy_Click)
        .Method("BtnDialogueTap_Click", &OptionsMenu::BtnDialogueTap_Click)
        .Method("BtnShowIntents_Click", &OptionsMenu::BtnShowIntents_Click)
        .Method("BtnHoldForecast_Click", &OptionsMenu::BtnHoldForecast_Click)
        .Method("BtnLanguage_Click", &OptionsMenu::BtnLanguage_Click);
}

}  // namespace vl
