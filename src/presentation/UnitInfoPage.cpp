/*
 * Fills a page about one unit class from its diary row: title, abilities, portrait and movement
 * picture. SetupPage can be called repeatedly on the same page, so it puts the portrait back in
 * its recorded place before each lookup.
 */
#include "presentation/UnitInfoPage.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/DiaryClasses.hpp"
#include "rules/UnitClasses.hpp"

namespace vl {

namespace {

// An index outside the list gives no sprite instead of reading past its end.
const Sprite* Entry(const std::vector<const Sprite*>& sprites, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

void UnitInfoPage::SetupPage(const std::string& unitClass) {
    UiImage* portrait = DudeImg.Get();
    UiRect* place = portrait ? portrait->object().GetComponent<UiRect>() : nullptr;
    // A flag rather than a zero test: a portrait centred on its page has offset x 0.
    if (place && !startRecorded_) {
        // Recorded on the first call only, before any lift has moved the portrait.
        DudeImgStartPos = {place->offset.x, place->offset.y, 0};
        startRecorded_ = true;
    }
    // Without this reset, a class on foot shown after a mounted one would keep the raised
    // portrait.
    if (place) place->offset = DudeImgStartPos.xy();
    const DiaryClass* row = FindDiaryClass(unitClass);
    // For an unknown class the earlier texts and pictures stay.
    if (!row) return;
    if (UiText* t = Title.Get()) t->text = std::string(row->title);
    if (UiText* t = Abilities.Get()) t->text = std::string(row->abilities);
    // Interface offsets grow downwards, so higher on the page is a smaller y.
    if (place && UnitClassOf(row->unitClass).mounted)
        place->offset = {DudeImgStartPos.x, DudeImgStartPos.y - kDragoonLift};
    if (portrait) portrait->sprite = Entry(unitSprites, row->portrait);
    if (UiImage* moves = MovementImg.Get()) moves->sprite = Entry(moveSprites, row->movement);
}

void UnitInfoPage::Describe(ComponentType& type) {
    type.Field("Title", &UnitInfoPage::Title)
        .Field("Abilities", &UnitInfoPage::Abilities)
        .Field("DudeImg", &UnitInfoPage::DudeImg)
        .Field("MovementImg", &UnitInfoPage::MovementImg)
        .Field("unitSprites", &UnitInfoPage::unitSprites)
        .Field("moveSprites", &UnitInfoPage::moveSprites)
        .Method("SetupPage", &UnitInfoPage::SetupPage);
}

}  // namespace vl
