/*
 * Explains the board's markings from one table, both as a list of rows and as small cards shown
 * during tutorial maps. The rows are built once at start and only respaced when the text scale
 * changes. For the cards, each frame in which the player may act compares the markings now on the
 * board with those already recorded in the current game, and the first new one in table order gets
 * a card. The card is placed clear of pieces, highlighted tiles and other interface images, and is
 * placed again if a dialogue box comes to overlap it.
 */
#include "presentation/Legend.hpp"

#include <algorithm>

#include "board/SimpleBoard.hpp"
#include "board/TileScript.hpp"
#include "events/Dialogue.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/PanelPlacement.hpp"
#include "presentation/ShowHide.hpp"
#include "state/Game.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitScript.hpp"

namespace vl {

// The numbered footprints follow the four plain pictures: turn 1 gives Markers/Intents:4 and turn
// 9 gives :12. Any other turn, such as 0 or 10, falls back to footprints without a number.
std::string IntentMark::StepsOnTurn(int turn) {
    return turn >= 1 && turn <= 9 ? "Markers/Intents:" + std::to_string(3 + turn) : Steps;
}

// The order matters twice: LegendRows picks its entries by position, and first-time cards come in
// this order. The marking words must match the names MarkingsOnShow collects, or an entry never
// gets a card. The table is built on the first call and lives on, so pointers to its entries stay
// valid.
const std::vector<LegendEntry>& LegendEntries() {
    // Translators: a row of the legend, beside the marking it explains
    static const std::vector<LegendEntry> entries = {
        {"blue", "Tiles/Highlight:0", TileScript::h_blue, Tr("Blue: move here")},
        {"green", "Tiles/Highlight:0", TileScript::h_green,
         Tr("Green: stay and use the soldier's hold skill")},
        {"red", "Tiles/Highlight:0", TileScript::h_red, Tr("Red: attack; rest the mouse here to preview")},
        {"white", "Tiles/Highlight:0", TileScript::h_white, Tr("White outline: in reach, but not yours now")},
        {"lit", "Tiles/Highlight:0", TileScript::h_blue, Tr("Glowing tile: the move the lesson wants")},
        {"banner", "Overlays/Banners:Blue_4", {1, 1, 1, 1}, Tr("Banner: strength, both health and blow")},
        {"gold", "Overlays/Banners:GoldBlue_4", {1, 1, 1, 1}, Tr("Gold banner: shielded, harder to hurt")},
        {"move", IntentMark::Ring, IntentColor::Move, Tr("Orange ring: where an enemy will go")},
        {"strike", IntentMark::Strike, IntentColor::Attack, Tr("Notched ring: where an enemy will strike")},
        {"trail", IntentMark::TrailDot, IntentColor::Move, Tr("Dots: the way it will take")},
        {"steps", IntentMark::StepsOnTurn(1), IntentColor::QueenStep,
         Tr("Footprints: the Queen's next steps")},
    };
    return entries;
}

const LegendEntry* FindLegendEntry(const std::string& marking) {
    for (const LegendEntry& e : LegendEntries())
        if (e.marking == marking) return &e;
    return nullptr;
}

// Blue and lit keep picture 0 under either setting; only red, green and white have one of their
// own here. Entries that are not tile highlights return at once.
std::string LegendSprite(const LegendEntry& entry) {
    if (entry.sprite != "Tiles/Highlight:0" || !CurrentOptions().HighlightMarkings) return entry.sprite;
    // With the markings setting on, each kind of tile carries its own marking, as TileScript draws it.
    if (entry.marking == "red") return "Tiles/Highlight:1";
    if (entry.marking == "green") return "Tiles/Highlight:2";
    if (entry.marking == "white") return "Tiles/Highlight:3";
    return entry.sprite;
}

namespace {

// Samples are drawn no larger than in a row this tall, however tall the row.
constexpr float kLargestSampleRow = 60;

// A sample of a marking: tiles as wide as a tile drawn small, banners upright.
Vec2 SampleSize(const LegendEntry& e, float rowHeight) {
    // The picture's path decides the shape. In a row of 50, a banner is 30 by 45 and anything else
    // is 80 by 40.
    if (e.sprite.rfind("Overlays/", 0) == 0) return {rowHeight * 0.6f, rowHeight * 0.9f};
    return {rowHeight * 1.6f, rowHeight * 0.8f};
}

// Walks up the parents, so an object does not count as within itself; PlaceCard tests for the card
// separately.
bool Within(const SceneObject& o, const SceneObject& ancestor) {
    for (ObjectRef up = o.Parent(); up; up = up->Parent())
        if (up.Get() == &ancestor) return true;
    return false;
}

void Sample(SceneObject& o, Engine& engine, const LegendEntry& e) {
    if (auto* image = o.GetComponent<UiImage>()) {
        image->sprite = engine.resources().SpriteByPath(LegendSprite(e));
        image->color = e.color;
    }
}

}  // namespace

void LegendRows::Start() {
    const auto* own = object().GetComponent<UiRect>();
    const float width = own ? own->size.x : 900;
    const int columns = std::max(1, Columns);
    const float columnWidth = width / static_cast<float>(columns);
    const std::size_t first = static_cast<std::size_t>(std::max(0, First));
    // The end is capped at the table's size. With 11 entries, First 6 and Count 10 give 6 to 11,
    // so five rows; a First past the end gives none.
    const std::size_t end = Count > 0
                                ? std::min(LegendEntries().size(), first + static_cast<std::size_t>(Count))
                                : LegendEntries().size();
    const std::size_t count = end > first ? end - first : 0;
    // Rounds up so that no entry is left over: 11 entries in 2 columns make 6 per column, filled
    // as 6 and 5. With no entries this is 0, but the loop that divides by it does not run.
    const std::size_t perColumn =
        (count + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    const float sampleRow = std::min(RowHeight, kLargestSampleRow);
    perColumn_ = static_cast<int>(perColumn);
    for (std::size_t i = 0; i < count; ++i) {
        const LegendEntry& e = LegendEntries()[first + i];
        const float x = columnWidth * static_cast<float>(i / perColumn);
        const float y = RowHeight * static_cast<float>(i % perColumn);
        ObjectRef row = scene().CreateObject("Legend " + e.marking, objectRef());
        auto& rowRect = row->AddComponent<UiRect>();
        rowRect.anchor = {0, 0};
        rowRect.pivot = {0, 0};
        rowRect.offset = {x, y};
        rowRect.size = {columnWidth, RowHeight};
        rows_.push_back({row, static_cast<float>(i % perColumn)});
        ObjectRef sample = scene().CreateObject("Sample", row);
        // Offsets and sizes scale with the sample row so that the words clear the sample. At 46 a
        // tile is 73.6 wide and centred at 41.4, so it ends at 78.2, and the words begin at 87.4.
        auto& sampleRect = sample->AddComponent<UiRect>();
        sampleRect.anchor = {0, 0.5f};
        sampleRect.pivot = {0.5f, 0.5f};
        sampleRect.offset = {sampleRow * 0.9f, 0};
        sampleRect.size = SampleSize(e, sampleRow);
        sample->AddComponent<UiImage>();
        Sample(*sample, engine(), e);
        ObjectRef words = scene().CreateObject("Words", row);
        auto& wordsRect = words->AddComponent<UiRect>();
        wordsRect.anchor = {0, 0.5f};
        wordsRect.pivot = {0, 0.5f};
        wordsRect.offset = {sampleRow * 1.9f, 0};
        wordsRect.size = {columnWidth - sampleRow * 2.0f, RowHeight};
        auto& text = words->AddComponent<UiText>();
        text.text = e.words;
        text.fontSize = FontSize;
        text.color = {0.24f, 0.15f, 0.08f, 1};
        text.align = TextAlign::Left;
    }
}

// Larger text wraps onto more lines: the rows move apart to make room, as far as their own
// rectangle reaches (past that the words are fitted to the row), the samples stay as drawn.
void LegendRows::Update() {
    // A scale below 1 counts as 1, so rows never shrink below their set height. spacedFor_ begins
    // at 1, the spacing Start has already laid out.
    const float scale = std::max(1.0f, engine().screen().textScale);
    if (scale == spacedFor_) return;
    spacedFor_ = scale;
    float height = RowHeight * scale;
    // For example, RowHeight 46 at scale 1.5 asks for 69, but six rows in a rectangle 360 high
    // allow 60, so 60 is used. Had the rectangle allowed only 40, the rows would keep 46.
    if (const auto* own = object().GetComponent<UiRect>(); own && perColumn_ > 0)
        height = std::max(RowHeight, std::min(height, own->size.y / static_cast<float>(perColumn_)));
    for (const auto& [row, place] : rows_)
        if (SceneObject* o = row.Get())
            if (auto* rect = o->GetComponent<UiRect>()) {
                rect->offset.y = height * place;
                rect->size.y = height;
                if (SceneObject* words = o->FindChild("Words").Get())
                    if (auto* w = words->GetComponent<UiRect>()) w->size.y = height;
            }
}

void LegendRows::Describe(ComponentType& type) {
    type.Field("Columns", &LegendRows::Columns)
        .Field("First", &LegendRows::First)
        .Field("Count", &LegendRows::Count)
        .Field("RowHeight", &LegendRows::RowHeight)
        .Field("FontSize", &LegendRows::FontSize);
}

void Legend::Start() {
    SetShown(Panel, false);
    SetShown(FirstTimeCard, false);
    // The scene's name alone turns the first-time cards on: it must begin with "Tutorial".
    tutorial_ = scene().Name().rfind("Tutorial", 0) == 0;
}

bool Legend::IsOpen() const {
    return ShownSelf(Panel);
}

void Legend::BtnLegend_Click() {
    // The same button opens and closes the panel. The card goes either way, since the legend
    // covers the same ground.
    SetShown(Panel, !IsOpen());
    SetShown(FirstTimeCard, false);
}

void Legend::BtnCloseLegend_Click() {
    SetShown(Panel, false);
}

void Legend::Update() {
    if (!gm_) gm_ = scene().FindObjectOfType<GameMaster>();
    if (ShownSelf(FirstTimeCard)) {
        // A dialogue that opens after the card would cover it: the card moves out of its way.
        const UiRect* box = DialogueBoxOnShow();
        const auto* card = FirstTimeCard->GetComponent<UiRect>();
        if (box && card && Meets(box->ScreenRect(), card->ScreenRect())) PlaceCard();
        const Time& time = engine().time();
        // The card's time is divided by the time scale so that a faster game does not shorten it:
        // at scale 2, a delta of 0.04 takes off 0.02. At scale 0 the delta is used undivided,
        // which avoids dividing by zero.
        cardFor_ -= time.timeScale > 0 ? time.deltaTime / time.timeScale : time.deltaTime;
        if (cardFor_ <= 0) SetShown(FirstTimeCard, false);
    }
    if (!tutorial_ || IsOpen()) return;
    const GameMaster* gm = gm_.Get();
    // Markings are looked at only while the turn controller is idle and waiting on the player, not
    // while pieces are still acting.
    if (!gm || !gm->WaitingOnPlayer || !gm->IsIdle()) return;
    const std::set<std::string> on = MarkingsOnShow();
    for (const LegendEntry& e : LegendEntries()) {
        if (!on.count(e.marking) || !Game::current || Game::current->legendShown.count(e.marking)) continue;
        ShowFirstTime(e.marking);
        break;  // one at a time, in the legend's order; the next waits for the card to go
    }
}

void Legend::ShowFirstTime(const std::string& marking) {
    const LegendEntry* entry = FindLegendEntry(marking);
    // This test comes before the marking is recorded: a marking that finds another card still up
    // stays unrecorded and gets its turn later.
    if (!entry || !Game::current || ShownSelf(FirstTimeCard)) return;
    // The insert both tests and records: it fails for a marking already in the set, so each one is
    // shown once per game.
    if (!Game::current->legendShown.insert(marking).second) return;
    if (SceneObject* sample = FirstTimeSample.Get()) {
        Sample(*sample, engine(), *entry);
        if (auto* rect = sample->GetComponent<UiRect>()) rect->size = SampleSize(*entry, 50);
    }
    if (UiText* t = FirstTimeWords.Get()) t->text = entry->words;
    cardFor_ = CardSeconds;
    SceneObject* card = FirstTimeCard.Get();
    if (!card) return;
    card->SetActive(true);
    PlaceCard();
}

// The manager is looked up once and kept, but the box's visibility is read afresh on each call,
// because dialogues open and close during play.
const UiRect* Legend::DialogueBoxOnShow() {
    if (!dialogue_) dialogue_ = scene().FindObjectOfType<DialogueManager>(true);
    const DialogueManager* d = dialogue_.Get();
    if (!d) return nullptr;
    const SceneObject* box = d->object().FindChild("Box").Get();
    return box && box->ActiveInHierarchy() ? box->GetComponent<UiRect>() : nullptr;
}

void Legend::PlaceCard() {
    SceneObject* card = FirstTimeCard.Get();
    if (!card) return;
    // Wherever it covers no piece, no highlighted tile and nothing else of the interface.
    auto* rect = card->GetComponent<UiRect>();
    const Camera* camera = Camera::Main(scene());
    if (!rect || !camera) return;
    const Screen& screen = engine().screen();
    const float screenArea = static_cast<float>(screen.width) * static_cast<float>(screen.height);
    std::vector<Rect> keepClear;
    scene().ForEachObject([&](SceneObject& o) {
        // The card must not count as an obstacle to itself. Its children are left out by the
        // Within test below, and hidden objects take up no room.
        if (!o.ActiveInHierarchy() || &o == card) return;
        if (o.CompareTag("PlayerUnit") || o.CompareTag("EnemyUnit") || o.CompareTag("Queen") ||
            o.CompareTag("NeutralUnit"))
            keepClear.push_back(DrawnScreenRect(*camera, o));
        else if (const auto* tile = o.GetComponent<TileScript>(); tile && !tile->ShownHighlight().empty())
            keepClear.push_back(DrawnScreenRect(*camera, o));
        else if (const auto* image = o.GetComponent<UiImage>();
                 image && image->enabled && image->color.a > 0 && o.Name() != "AidMark" && !Within(o, *card))
            if (const auto* r = o.GetComponent<UiRect>()) {
                const Rect shown = r->ScreenRect();
                // Images covering half the screen or more, such as a full-screen backdrop, are
                // left out, as they would leave the card nowhere to go. At 1920 by 1080 the limit
                // is 1,036,800.
                if (shown.width * shown.height < 0.5f * screenArea) keepClear.push_back(shown);
            }
    });
    // The dialogue box lies over the card's canvas.
    if (const UiRect* box = DialogueBoxOnShow()) keepClear.push_back(box->ScreenRect());
    PlaceOnScreen(*rect, engine().screen(), keepClear);
}

std::set<std::string> Legend::MarkingsOnShow() const {
    std::set<std::string> on;
    const GameMaster* gm = gm_.Get();
    // These two gather the evidence for "lit", which has no highlight colour of its own: exactly
    // one selectable highlighted tile, at least one white tile that is not selectable, and a play
    // director on the turn controller.
    int selectable = 0;
    bool outline = false;
    scene().ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        if (const auto* tile = o.GetComponent<TileScript>()) {
            const std::string colour = tile->ShownHighlight();
            if (colour.empty()) return;
            on.insert(colour);
            if (tile->IsSelectable) ++selectable;
            if (colour == "white" && !tile->IsSelectable) outline = true;
        } else if (const auto* unit = o.GetComponent<UnitScript>()) {
            // Any active unit counts as showing a banner; a shield of either kind adds the gold
            // one, so both can be reported for one unit.
            on.insert("banner");
            if (unit->HasStatus("shield") || unit->HasStatus("permashield")) on.insert("gold");
        } else if (o.Name() == "IntentMark") {
            const auto* r = o.GetComponent<SpriteRenderer>();
            const std::string sprite = r && r->sprite ? r->sprite->name : std::string();
            // The names are matched to the pictures in IntentMark: 0 is the dot, 2 the ring and 3
            // the strike. Whatever else a mark carries, numbered or not, is taken as footprints.
            if (sprite == "Intents_0")
                on.insert("trail");
            else if (sprite == "Intents_2")
                on.insert("move");
            else if (sprite == "Intents_3")
                on.insert("strike");
            else if (!sprite.empty())
                on.insert("steps");
        }
    });
    // Directed play lights one tile and outlines the rest.
    if (gm && gm->PlayDirector && selectable == 1 && outline) on.insert("lit");
    return on;
}

void Legend::Describe(ComponentType& type) {
    type.Field("Panel", &Legend::Panel)
        .Field("FirstTimeCard", &Legend::FirstTimeCard)
        .Field("FirstTimeSample", &Legend::FirstTimeSample)
        .Field("FirstTimeWords", &Legend::FirstTimeWords)
        .Method("BtnLegend_Click", &Legend::BtnLegend_Click)
        .Method("BtnCloseLegend_Click", &Legend::BtnCloseLegend_Click);
}

}  // namespace vl
