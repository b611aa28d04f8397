/*
 * Writes the player's story progress and best adventure into the page's labels. Start picks the
 * progress to show and Fill sets the labels once from it, skipping any whose reference is empty,
 * so a page may leave some out.
 */
#include "presentation/AchievementPage.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/Progress.hpp"
#include "state/Game.hpp"

namespace vl {

void AchievementPage::Start() {
    // The title screen makes the game; a diary opened on its own shows a fresh game's progress.
    Fill(Game::current ? Game::current->playerMeta : PlayerMeta{});
}

// Keeps nothing of meta, so a temporary is fine; later changes to the progress need another call.
void AchievementPage::Fill(const PlayerMeta& meta) {
    if (UiText* label = lblStory.Get())
        label->text = meta.CompletedCampaign ? Tr("Story") : Tr("Story Progress");
    if (UiText* progress = txtStoryProg.Get()) {
        if (meta.CompletedCampaign) {
            progress->text = Tr("Complete");
            // Green is set only here; the unfinished branch leaves the label's colour alone, so
            // filling again does not reset it.
            progress->color = {0.2f, 0.7f, 0.2f, 1};
        } else {
            // The number is put in after translation, so each language can place {percent} where
            // it needs it.
            progress->Show(Phrase(Tr("{percent}%"))
                               .WithShown("percent", std::to_string(StoryPercent(meta.BestStoryMap))));
        }
    }
    if (UiText* label = lblAdventure.Get())
        label->Show(
            Phrase(Tr("Best Adventure: {level}")).WithShown("level", std::to_string(meta.BestAdventureMap)));
    if (UiText* grade = txtAdventureProg.Get()) {
        const AdventureGrade g = GradeForBestAdventure(meta.BestAdventureMap);
        grade->text = g.letter;
        grade->color = g.color;
    }
    if (UiText* next = txtNextGrade.Get())
        next->text = std::string(GradeForBestAdventure(meta.BestAdventureMap).next);
}

void AchievementPage::Describe(ComponentType& type) {
    type.Field("lblStory", &AchievementPage::lblStory)
        .Field("txtStoryProg", &AchievementPage::txtStoryProg)
        .Field("lblAdventure", &AchievementPage::lblAdventure)
        .Field("txtAdventureProg", &AchievementPage::txtAdventureProg)
        .Field("txtNextGrade", &AchievementPage::txtNextGrade);
}

}  // namespace vl
