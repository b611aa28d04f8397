#include "presentation/BoardAids.hpp"

#include <cctype>

#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Collider2D.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/OptionsMenu.hpp"
#include "presentation/PanelPlacement.hpp"
#include "presentation/PhaseSign.hpp"
#include "presentation/ShowHide.hpp"
#include "state/Game.hpp"
#include "turns/GameMaster.hpp"
#include "turns/IntentsNow.hpp"
#include "units/Forecast.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

constexpr Color kIntentMove{1.0f, 0.62f, 0.15f, 0.9f};
constexpr Color kIntentAttack{1.0f, 0.25f, 0.2f, 1};
constexpr Color kQueenStep{1.0f, 0.85f, 0.3f, 1};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kShadow{0, 0, 0, 0.6f};
constexpr std::size_t kQueenStepsShown = 3;

Vec2 CellWorld(Cell c) {
    return BoardToWorld({static_cast<float>(c.x), static_cast<float>(c.y)});
}

std::string ClassName(const SceneObject* piece) {
    const UnitScript* unit = piece ? piece->GetComponent<UnitScript>() : nullptr;
    std::string name = unit ? unit->unitClass : "?";
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string CellText(Cell c) {
    return std::to_string(c.x) + "," + std::to_string(c.y);
}

std::string Note(const BattleOutcome& f) {
    if (f.glancing) return "The shot glances off";
    if (f.defenderFalls)
        return f.kind == BattleKind::Melee && !f.attackerReturns && !f.tradesPlaces
                   ? "It falls; you take its tile"
                   : "It falls";
    std::string note;
    if (f.defenderPushed && f.defenderEndCell)
        note = (f.defenderDrowns ? "Pushed into the water at " : "Pushed to ") + CellText(*f.defenderEndCell);
    else if (f.attackerThrownBack)
        note = "Its shield throws you back";
    else if (f.tradesPlaces)
        note = "You trade places";
    else if (f.kind == BattleKind::Shot)
        note = "A shot from where you stand";
    else if (f.kind == BattleKind::Thrust)
        note = "A thrust from two tiles away";
    else
        note = "It holds its ground";
    return note;
}

}  // namespace

void BoardAids::Start() {
    TurnController();
    SetShown(ForecastPanel, false);
}

GameMaster* BoardAids::TurnController() {
    if (!gm_) gm_ = scene().FindObjectOfType<GameMaster>();
    return gm_.Get();
}

bool BoardAids::IntentsShown() const {
    return CurrentOptions().ShowIntents;
}

void BoardAids::BtnIntents_Click() {
    Options& options = OptionsToChange();
    options.ShowIntents = !options.ShowIntents;
    SaveOptions(engine());
}

void BoardAids::Update() {
    used_ = 0;
    forecast_.reset();
    plan_ = {};
    if (engine().input().KeyDown(Key::I)) BtnIntents_Click();
    if (UiText* caption = IntentsCaption.Get()) caption->text = IntentsShown() ? "Hide Intents" : "Intents";
    GameMaster* gm = TurnController();
    const Camera* camera = Camera::Main(scene());
    if (gm) ApplyPace(*gm);
    if (gm && camera && gm->Board) {
        ShowIntents(*gm, *camera);
        ShowForecast(*gm, *camera);
    }
    SetShown(ForecastPanel, forecast_.has_value());
    HideUnusedMarks();
}

// The pace settings: the whole board plays faster, and the enemy phase at once when skipped.
void BoardAids::ApplyPace(GameMaster& gm) {
    const Options& options = CurrentOptions();
    gm.HoldTouchOnFights = options.HoldForForecast;
    float scale = static_cast<float>(options.AnimationSpeed);
    if (options.SkipEnemyAnimations && gm.WhoseTurn == "enemy" && !gm.FastFinish) scale = SkipTimeScale;
    engine().time().timeScale = scale;
}

// The red tile under a hovering mouse or a held touch, while the player chooses.
TileScript* BoardAids::ForecastTile(GameMaster& gm) {
    const Input& input = engine().input();
    const Vec2 mouse = input.MousePosition();
    if (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y) {
        lastMouse_ = mouse;
        mouseMoved_ = true;
    }
    if (!gm.WaitingOnPlayer || !gm.IsIdle()) return nullptr;
    if (TileScript* held = gm.HeldFightTile()) return held;
    if (!input.Touches().empty() || !mouseMoved_) return nullptr;
    const Camera* camera = Camera::Main(scene());
    if (!camera) return nullptr;
    for (Collider2D* hit : OverlapPointAll(scene(), camera->ScreenToWorld(input.MousePosition()))) {
        auto* tile = hit->object().GetComponent<TileScript>();
        if (tile && tile->IsSelectable && tile->ShownHighlight() == "red") return tile;
    }
    return nullptr;
}

void BoardAids::ShowForecast(GameMaster& gm, const Camera& camera) {
    TileScript* tile = ForecastTile(gm);
    const UnitScript* unit = gm.currentUnit.Get();
    if (!tile || !unit) return;
    forecast_ = ForecastFight(*gm.Board, *unit, *tile);
    if (!forecast_) return;
    const BattleOutcome& f = *forecast_;
    const SceneObject* defender = tile->Occupant.Get();
    const auto* defenderUnit = defender ? defender->GetComponent<UnitScript>() : nullptr;
    if (UiText* t = ForecastAttacker.Get())
        t->text = ClassName(&unit->object()) + "  " + std::to_string(unit->Str) + " \u2192 " +
                  std::to_string(f.attackerStrAfter);
    if (UiText* t = ForecastDefender.Get())
        t->text = ClassName(defender) + "  " + std::to_string(defenderUnit ? defenderUnit->Str : 0) + " \u2192 " +
                  (f.defenderFalls ? std::string("falls") : std::to_string(f.defenderStrAfter));
    if (UiText* t = ForecastNote.Get()) t->text = Note(f);
    std::vector<Rect> keepClear = {DrawnScreenRect(camera, tile->object()), DrawnScreenRect(camera, unit->object())};
    if (defender) keepClear.push_back(DrawnScreenRect(camera, *defender));
    if (f.defenderPushed && f.defenderEndCell) {
        MarkCell(camera, *f.defenderEndCell, "Tiles/Highlight:3", kQueenStep, "push", kInk);
        keepClear.push_back(CellScreenRect(camera, *f.defenderEndCell));
    }
    if (f.attackerThrownBack && f.attackerEndCell) {
        MarkCell(camera, *f.attackerEndCell, "Tiles/Highlight:3", kQueenStep, "back", kInk);
        keepClear.push_back(CellScreenRect(camera, *f.attackerEndCell));
    }
    PlaceForecastPanel(keepClear);
}

Rect BoardAids::CellScreenRect(const Camera& camera, Cell cell) const {
    const float width = 1 / camera.UnitsPerPixel();
    const Vec2 at = camera.WorldToScreen(CellWorld(cell));
    return {at.x - width / 2, at.y - width / 4, width, width / 2};
}

// The panel goes where it covers neither the fight (the tile, both fighters, where they end up)
// nor the buttons and signs of the board's interface.
void BoardAids::PlaceForecastPanel(std::vector<Rect> keepClear) {
    SceneObject* panel = ForecastPanel.Get();
    auto* rect = panel ? panel->GetComponent<UiRect>() : nullptr;
    if (!rect) return;
    scene().ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<UiButton>() && o.ActiveInHierarchy())
            if (const auto* r = o.GetComponent<UiRect>()) keepClear.push_back(r->ScreenRect());
    });
    if (const PhaseSign* sign = scene().FindObjectOfType<PhaseSign>())
        if (const SceneObject* o = sign->Sign.Get(); o && o->ActiveInHierarchy())
            if (const auto* r = o->GetComponent<UiRect>()) keepClear.push_back(r->ScreenRect());
    const Screen& screen = engine().screen();
    const float k = static_cast<float>(screen.height) / Canvas::kReferenceHeight;
    const Rect placed = PlacePanel({0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)},
                                   rect->size * k, 12 * k, keepClear);
    rect->anchor = {0, 0};
    rect->pivot = {0, 0};
    rect->offset = Vec2{placed.x, placed.y} * (1 / k);
}

void BoardAids::ShowIntents(const GameMaster& gm, const Camera& camera) {
    // Mid-action the board is between two states; the markers wait for the next settled frame.
    if (!IntentsShown() || !gm.IsIdle() || gm.FastFinish) return;
    plan_ = IntentsNow(gm);
    for (const EnemyIntent& e : plan_.enemies) {
        const Vec2 above = CellWorld(e.from) + Vec2{0, 0.55f};
        switch (e.kind) {
            case IntentKind::Stunned:
                Label(camera, above, "stunned", kIntentMove);
                break;
            case IntentKind::Idle:
                Label(camera, above, "waits", kIntentMove);
                break;
            case IntentKind::Hold:
                MarkCell(camera, e.from, "Tiles/Highlight:2", kIntentMove, "holds", kInk);
                break;
            case IntentKind::Move:
                Trail(camera, e.from, *e.tile, kIntentMove);
                MarkCell(camera, *e.tile, "Tiles/Highlight:2", kIntentMove);
                break;
            case IntentKind::Attack:
            case IntentKind::AttackQueen:
                Trail(camera, e.from, *e.tile, kIntentAttack);
                MarkCell(camera, *e.tile, "Tiles/Highlight:1", kIntentAttack,
                         e.kind == IntentKind::AttackQueen ? "Queen!" : "!", kInk);
                break;
        }
    }
    if (plan_.mapLost) return;
    if (plan_.queenHolds)
        if (const UnitScript* queen = gm.Queen.Get())
            Label(camera, queen->object().Position().xy() + Vec2{0, 0.75f}, "waits", kQueenStep);
    for (std::size_t i = 0; i < plan_.queen.size() && i < kQueenStepsShown; ++i)
        Label(camera, CellWorld(plan_.queen[i].tile) + Vec2{0, 0.05f}, std::to_string(plan_.queen[i].turn),
              kQueenStep, 30);
}

void BoardAids::Mark(const Camera& camera, Vec2 world, Vec2 size, const Sprite* sprite, Color color,
                     const std::string& text, float fontSize, Color textColor) {
    if (used_ == marks_.size()) {
        ObjectRef o = scene().CreateObject("AidMark", objectRef());
        o->AddComponent<UiRect>();
        o->AddComponent<UiImage>();
        o->AddComponent<UiText>();
        marks_.push_back(o);
    }
    SceneObject* o = marks_[used_++].Get();
    if (!o) return;
    const float k = static_cast<float>(engine().screen().height) / Canvas::kReferenceHeight;
    auto* rect = o->GetComponent<UiRect>();
    rect->anchor = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->offset = camera.WorldToScreen(world) * (1 / k);
    rect->size = size;
    auto* image = o->GetComponent<UiImage>();
    image->sprite = sprite;
    image->color = color;
    image->enabled = sprite != nullptr || color.a > 0;
    auto* label = o->GetComponent<UiText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = textColor;
    o->SetActive(true);
}

void BoardAids::MarkCell(const Camera& camera, Cell cell, const char* sprite, Color color,
                         const std::string& text, Color textColor) {
    const float k = static_cast<float>(engine().screen().height) / Canvas::kReferenceHeight;
    const float tileWidth = 1 / camera.UnitsPerPixel() / k;
    Mark(camera, CellWorld(cell), {tileWidth, tileWidth / 2}, engine().resources().SpriteByPath(sprite),
         color, text, 20, textColor);
}

void BoardAids::Label(const Camera& camera, Vec2 world, const std::string& text, Color color,
                      float fontSize) {
    const float width = fontSize * 0.6f * static_cast<float>(text.size()) + 12;
    Mark(camera, world, {width, fontSize * 1.3f}, nullptr, kShadow, text, fontSize, color);
}

// A row of dots from an enemy to the tile it means to take.
void BoardAids::Trail(const Camera& camera, Cell from, Cell to, Color color) {
    const Vec2 a = CellWorld(from), b = CellWorld(to);
    constexpr int kDots = 4;
    for (int i = 1; i < kDots; ++i) {
        const float t = static_cast<float>(i) / kDots;
        Mark(camera, a + (b - a) * t, {9, 9}, nullptr, color);
    }
}

void BoardAids::HideUnusedMarks() {
    for (std::size_t i = used_; i < marks_.size(); ++i)
        if (SceneObject* o = marks_[i].Get()) o->SetActive(false);
}

void BoardAids::Describe(ComponentType& type) {
    type.Field("ForecastPanel", &BoardAids::ForecastPanel)
        .Field("ForecastAttacker", &BoardAids::ForecastAttacker)
        .Field("ForecastDefender", &BoardAids::ForecastDefender)
        .Field("ForecastNote", &BoardAids::ForecastNote)
        .Field("IntentsCaption", &BoardAids::IntentsCaption)
        .Method("BtnIntents_Click", &BoardAids::BtnIntents_Click);
}

}  // namespace vl
