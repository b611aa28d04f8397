/*
 * Runs an open book by showing and hiding page objects; which pages are on show is the only state
 * it keeps. Start ties each portrait button to a class name, and a click on one leads through
 * DudeClick to the unit page on the right. The contents page is the hub: the section buttons
 * replace it, and going back either restores it or, when it is already showing, leaves for the
 * title screen.
 */
#include "presentation/DiaryScript.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/DiaryClasses.hpp"
#include "presentation/LevelLoader.hpp"
#include "presentation/ShowHide.hpp"
#include "presentation/UnitInfoPage.hpp"

namespace vl {

void DiaryScript::Start() {
    // Stops at the shorter of the two lists, so spare buttons or spare rows stay unbound.
    for (std::size_t i = 0; i < DudeButtons.size() && i < kDiaryClasses.size(); ++i)
        if (UiButton* button = DudeButtons[i].Get()) {
            const std::string unitClass(kDiaryClasses[i].unitClass);
            // The listener holds its own copy of the name and a Ref it resolves at each click, so
            // a click that finds no diary does nothing.
            button->listeners.push_back([diary = Ref<DiaryScript>(this), unitClass] {
                if (DiaryScript* d = diary.Get()) d->DudeClick(unitClass);
            });
        }
}

void DiaryScript::Update() {
    const Input& input = engine().input();
    if (input.BackDown()) btnBack_Clicked();
}

void DiaryScript::ClearLeftPage() {
    SetShown(PgMyMenL, false);
    SetShown(PgMyEnemiesL, false);
    SetShown(PgHowToPlayL, false);
}

void DiaryScript::ClearRightPage() {
    SetShown(PgUnitInfoR, false);
    SetShown(PgAchievementsR, false);
    SetShown(PgHowToPlayR, false);
}

// Of the left pages only the contents is hidden here, as in the two handlers below, so these
// expect to be called from the contents with no other left page open.
void DiaryScript::btnHowToPlay_Clicked() {
    ClearRightPage();
    SetShown(PgToCL, false);
    SetShown(PgHowToPlayL, true);
    SetShown(PgHowToPlayR, true);
}

void DiaryScript::btnMyMen_Clicked() {
    ClearRightPage();
    SetShown(PgToCL, false);
    SetShown(PgMyMenL, true);
}

void DiaryScript::btnMyEnemies_Clicked() {
    ClearRightPage();
    SetShown(PgToCL, false);
    SetShown(PgMyEnemiesL, true);
}

void DiaryScript::btnBack_Clicked() {
    // Must be tested before any page changes, since it decides between leaving the diary and
    // returning to the contents.
    if (ShownSelf(PgToCL)) {
        LevelLoader* loader = levelLoader.Get();
        if (!loader) {
            scene().RequestLoad("TitleScreen");
        } else if (!loader->IsLeaving()) {
            // Set only while no departure is under way, so a second press cannot redirect one that
            // has begun.
            loader->NextScene = "TitleScreen";
            loader->LoadNextLevel();
        }
        return;
    }
    ClearRightPage();
    ClearLeftPage();
    SetShown(PgToCL, true);
    SetShown(PgAchievementsR, true);
}

void DiaryScript::DudeClick(const std::string& unitClass) {
    // With a unit page already up, another portrait just refills it; otherwise whatever the right
    // page held, such as the achievements, is cleared first.
    if (!ShownSelf(PgUnitInfoR)) {
        ClearRightPage();
        SetShown(PgUnitInfoR, true);
    }
    if (SceneObject* page = PgUnitInfoR.Get())
        if (auto* info = page->GetComponent<UnitInfoPage>()) info->SetupPage(unitClass);
}

void DiaryScript::Describe(ComponentType& type) {
    type.Field("PgToCL", &DiaryScript::PgToCL)
        .Field("PgMyMenL", &DiaryScript::PgMyMenL)
        .Field("PgMyEnemiesL", &DiaryScript::PgMyEnemiesL)
        .Field("PgUnitInfoR", &DiaryScript::PgUnitInfoR)
        .Field("PgAchievementsR", &DiaryScript::PgAchievementsR)
        .Field("PgHowToPlayL", &DiaryScript::PgHowToPlayL)
        .Field("PgHowToPlayR", &DiaryScript::PgHowToPlayR)
        .Field("levelLoader", &DiaryScript::levelLoader)
        .Field("DudeButtons", &DiaryScript::DudeButtons)
        .Method("btnMyMen_Clicked", &DiaryScript::btnMyMen_Clicked)
        .Method("btnMyEnemies_Clicked", &DiaryScript::btnMyEnemies_Clicked)
        .Method("btnHowToPlay_Clicked", &DiaryScript::btnHowToPlay_Clicked)
        .Method("btnBack_Clicked", &DiaryScript::btnBack_Clicked)
        .Method("DudeClick", &DiaryScript::DudeClick);
}

}  // namespace vl
