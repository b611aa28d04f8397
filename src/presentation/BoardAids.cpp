/*
 * Draws the marks, labels and forecast panel that help the player over the board, and applies the
 * pace settings. Each frame Update rewinds two pools of marks, drops the last forecast and plan,
 * handles the keys and then builds everything again: Ground takes world sprites from one pool,
 * Mark takes interface boxes from the other. Whatever a frame did not ask for is switched off at
 * its end, so a mark stays only while it is asked for again. The plan comes from IntentsNow and
 * the fight's outcome from ForecastFight; this code only words and places them.
 */
#include "presentation/BoardAids.hpp"

#include <cctype>
#include <cmath>

#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/core/Phrase.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Collider2D.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/input/DeviceWords.hpp"
#include "presentation/Legend.hpp"
#include "presentation/OptionsMenu.hpp"
#include "presentation/PanelPlacement.hpp"
#include "presentation/PhaseSign.hpp"
#include "presentation/ShowHide.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"
#include "turns/GameMaster.hpp"
#include "turns/IntentsNow.hpp"
#include "units/Forecast.hpp"
#include "units/UnitScript.hpp"

namespace vl {

namespace {

constexpr Color kIntentMove = IntentColor::Move;
constexpr Color kIntentAttack = IntentColor::Attack;
constexpr Color kQueenStep = IntentColor::QueenStep;
constexpr Color kShadow{0, 0, 0, 0.6f};
constexpr Color kCursor{1, 1, 1, 0.9f};
constexpr std::size_t kQueenStepsShown = 3;
// 12 CSS pixels on the phones the game is made for, the smallest text it shows.
constexpr float kLabelSize = 23;

Vec2 CellWorld(Cell c) {
    return BoardToWorld({static_cast<float>(c.x), static_cast<float>(c.y)});
}

// The class of a fighter on the forecast card.
Phrase ClassName(const SceneObject* piece) {
    // The diary's names, which the player knows the pieces by.
    static constexpr std::pair<const char*, const char*> kNames[] = {
        // Translators: a fighter's class on the fight's forecast card
        {"civilian", Tr("Peasant")},    {"knight", Tr("Knight")},     {"ranger", Tr("Ranger")},
        {"duelist", Tr("Duelist")},     {"dragoon", Tr("Dragoon")},   {"inquisitor", Tr("Inquisitor")},
        {"thug", Tr("Highwayman")},     {"bknight", Tr("Knave")},     {"spearman", Tr("Pikeman")},
        {"berserker", Tr("Barbarian")}, {"reaper", Tr("Reaper")},     {"blackguard", Tr("Blackguard")},
        {"behemoth", Tr("Brute")},      {"assassin", Tr("Assassin")}, {"queen", Tr("Queen")},
        {"peasant", Tr("Peasant")},     {"pilgrim", Tr("Pilgrim")},   {"priest", Tr("Priest")},
        {"karen", Tr("Resident")},
    };
    const UnitScript* unit = piece ? piece->GetComponent<UnitScript>() : nullptr;
    // A piece without a UnitScript, or no piece at all, is named "?". A class missing from the
    // table is shown by its own name with a capital: "golem" would read "Golem".
    std::string name = unit ? unit->unitClass : "?";
    for (const auto& [unitClass, said] : kNames)
        if (name == unitClass) return said;
    // The cast matters because toupper is undefined for a negative char.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return Phrase::Shown(std::move(name));
}

// A cell as a note shows it to the player: "x,y".
std::string CellShown(Cell c) {
    return std::to_string(c.x) + "," + std::to_string(c.y);
}

// Puts an outcome into one sentence. Several flags can be set at once and the first match wins, so
// the order is the priority: a defender who falls is never described as pushed, and the plain shot
// and thrust lines come up only when nothing more telling happened.
Phrase Note(const BattleOutcome& f) {
    if (f.glancing) return Tr("The shot glances off");
    // The attacker is said to take the tile only after a melee in which it neither goes back nor
    // trades places.
    if (f.defenderFalls)
        return f.kind == BattleKind::Melee && !f.attackerReturns && !f.tradesPlaces
                   ? Tr("It falls; you take its tile")
                   : Tr("It falls");
    // A push without an end cell has nothing to name and falls through to the lines below.
    if (f.defenderPushed && f.defenderEndCell)
        return Phrase(f.defenderDrowns ? Tr("Pushed into the water at {cell}") : Tr("Pushed to {cell}"))
            .WithShown("cell", CellShown(*f.defenderEndCell));
    if (f.attackerThrownBack) return Tr("Its shield throws you back");
    if (f.tradesPlaces) return Tr("You trade places");
    if (f.kind == BattleKind::Shot) return Tr("A shot from where you stand");
    if (f.kind == BattleKind::Thrust) return Tr("A thrust from two tiles away");
    return Tr("It holds its ground");
}

// A fighter's line on the forecast card: its class, its strength now and after the fight.
Phrase FighterLine(const SceneObject* piece, int str, Phrase after) {
    // Translators: "Knight  4 → 1": a fighter's class, its strength before and after the fight
    return Phrase(Tr("{fighter}  {str} \u2192 {after}"))
        .With("fighter", ClassName(piece))
        .WithShown("str", std::to_string(str))
        .With("after", std::move(after));
}

}  // namespace

void BoardAids::Start() {
    TurnController();
    SetShown(ForecastPanel, false);
}

// Finds the game master once and keeps it, searching again whenever the reference is empty. Ground
// reads gm_ directly, so this has to run earlier in the frame, as it does in Update.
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

// A failed save is told on the board for a few seconds; the game plays on and tries again at the
// next wait.
void BoardAids::ShowSaveNotice() {
    UiText* notice = SaveNotice.Get();
    if (!notice) return;
    if (Game::current && Game::current->saveFailed) {
        // Taking the flag down makes each failure start the notice once; left up, it would restart
        // the countdown every frame.
        Game::current->saveFailed = false;
        notice->Show(Phrase(Tr("{failed} Play goes on; it is tried again."))
                         .With("failed", std::string(SaveLoad::SaveFailedMessage)));
        noticeFor_ = SaveNoticeSeconds;
    }
    const Time& time = engine().time();
    // Counts in real seconds by dividing the time scale out again. At a scale of 1000 a sixtieth
    // of a second arrives as about 16.7, which would use up the five seconds in a single frame. A
    // scale of zero must not be divided by.
    noticeFor_ -= time.timeScale > 0 ? time.deltaTime / time.timeScale : time.deltaTime;
    notice->object().SetActive(noticeFor_ > 0);
}

// The board's buttons name their key or pad button on a cap while the player plays by one.
void BoardAids::ShowKeyCaps(InputDevice device) {
    const bool keyed = NamesKeys(device);
    auto cap = [&](Ref<UiText>& key, const char* place) {
        UiText* text = key.Get();
        if (!text) return;
        // The active state is touched only when it changes, while the text is renewed each frame
        // because the device may have changed from keys to a pad.
        if (text->object().ActiveSelf() != keyed) text->object().SetActive(keyed);
        if (keyed) text->Show(NamedForDevice(Phrase::Shown("{" + std::string(place) + "}"), device));
    };
    cap(IntentsKey, "intents");
    cap(TakeBackKey, "takeback");
}

void BoardAids::BtnTakeBack_Click() {
    if (GameMaster* gm = TurnController()) gm->TakeBack();
}

void BoardAids::Update() {
    // Rewinding the counters hands the pooled objects out again from the first. The forecast and
    // plan are emptied too, so the early returns in ShowForecast and ShowIntents leave nothing of
    // the last frame behind.
    used_ = 0;
    groundUsed_ = 0;
    forecast_.reset();
    plan_ = {};
    // Keys are read before the caption and the marks are built, so a toggle shows in the same
    // frame.
    if (engine().input().KeyDown(Key::I)) BtnIntents_Click();
    if (engine().input().KeyDown(Key::Z) || engine().input().KeyDown(Key::Backspace)) BtnTakeBack_Click();
    if (UiText* caption = IntentsCaption.Get())
        caption->text = IntentsShown() ? Tr("Hide Intents") : Tr("Intents");
    ShowKeyCaps(engine().input().LastDevice());
    GameMaster* gm = TurnController();
    const Camera* camera = Camera::Main(scene());
    if (gm) ApplyPace(*gm);
    // ShowIntents and ShowForecast dereference the board without asking again; this check is what
    // allows it.
    if (gm && camera && gm->Board) {
        ShowIntents(*gm, *camera);
        ShowForecast(*gm, *camera);
        if (const std::optional<Cell> cursor = gm->CursorCell())
            Ground(*cursor, CellWorld(*cursor), "Tiles/Highlight:3", kCursor);
    }
    // Has to follow ShowForecast: the panel is up exactly when this frame produced a forecast.
    SetShown(ForecastPanel, forecast_.has_value());
    SetShown(TakeBackButton, gm && gm->CanTakeBack());
    ShowSaveNotice();
    // Has to come after the last Ground or Mark call, since it switches off everything beyond the
    // two counters.
    HideUnusedMarks();
}

// The pace settings: the whole board plays faster, and the enemy phase at once when skipped.
void BoardAids::ApplyPace(GameMaster& gm) {
    const Options& options = CurrentOptions();
    gm.HoldTouchOnFights = options.HoldForForecast;
    float scale = static_cast<float>(options.AnimationSpeed);
    // The skip replaces the chosen speed instead of multiplying it. The scale is worked out anew
    // each frame, so the player's own speed returns once the enemy's turn is over, with nothing to
    // restore.
    if (options.SkipEnemyAnimations && gm.WhoseTurn == "enemy" && !gm.FastFinish) scale = SkipTimeScale;
    engine().time().timeScale = scale;
}

// The red tile under a hovering mouse or a held touch, while the player chooses.
TileScript* BoardAids::ForecastTile(GameMaster& gm) {
    const Input& input = engine().input();
    const Vec2 mouse = input.MousePosition();
    // Movement is noted before any early return, so a mouse moved during the enemy's turn counts
    // too. Once set, mouseMoved_ stays set; until then a resting pointer brings up no forecast.
    if (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y) {
        lastMouse_ = mouse;
        mouseMoved_ = true;
    }
    if (!gm.WaitingOnPlayer || !gm.IsIdle()) return nullptr;
    // The sources are asked in order: a held touch, then the cursor, then the hovering mouse.
    if (TileScript* held = gm.HeldFightTile()) return held;
    // A cursor on the board settles the answer even when its tile is not red, so the mouse cannot
    // bring up a second tile's forecast.
    if (const std::optional<Cell> cursor = gm.CursorCell()) {
        TileScript* tile = gm.Board ? gm.Board->Tiles[cursor->x][cursor->y].Get() : nullptr;
        return tile && tile->IsSelectable && tile->ShownHighlight() == "red" ? tile : nullptr;
    }
    if (!input.Touches().empty() || !mouseMoved_) return nullptr;
    const Camera* camera = Camera::Main(scene());
    if (!camera) return nullptr;
    // Several colliders can lie under one point, a piece as well as its tile, so those without a
    // red selectable tile are passed over.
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
    // The result is kept in forecast_, where Update and ShownForecast find it. If it is empty, the
    // panel stays hidden and no end cells are marked.
    forecast_ = ForecastFight(*gm.Board, *unit, *tile);
    if (!forecast_) return;
    const BattleOutcome& f = *forecast_;
    const SceneObject* defender = tile->Occupant.Get();
    const auto* defenderUnit = defender ? defender->GetComponent<UnitScript>() : nullptr;
    if (UiText* t = ForecastAttacker.Get())
        t->Show(FighterLine(&unit->object(), unit->Str, Phrase::Shown(std::to_string(f.attackerStrAfter))));
    // A defender who falls gets the word in place of a number, as in "4 → falls".
    if (UiText* t = ForecastDefender.Get())
        t->Show(FighterLine(
            defender, defenderUnit ? defenderUnit->Str : 0,
            f.defenderFalls ? Phrase(Tr("falls")) : Phrase::Shown(std::to_string(f.defenderStrAfter))));
    if (UiText* t = ForecastNote.Get()) t->Show(Note(f));
    // Collects the screen areas the panel must not cover: the tile, both fighters and, below, the
    // cells they are pushed or thrown to.
    std::vector<Rect> keepClear = {DrawnScreenRect(camera, tile->object()),
                                   DrawnScreenRect(camera, unit->object())};
    if (defender) keepClear.push_back(DrawnScreenRect(camera, *defender));
    if (f.defenderPushed && f.defenderEndCell) {
        Ground(*f.defenderEndCell, CellWorld(*f.defenderEndCell), "Tiles/Highlight:3", kQueenStep);
        Label(camera, FrontOf(*f.defenderEndCell), Tr("pushed here"), kQueenStep, kLabelSize);
        keepClear.push_back(CellScreenRect(camera, *f.defenderEndCell));
    }
    if (f.attackerThrownBack && f.attackerEndCell) {
        Ground(*f.attackerEndCell, CellWorld(*f.attackerEndCell), "Tiles/Highlight:3", kQueenStep);
        Label(camera, FrontOf(*f.attackerEndCell), Tr("thrown back here"), kQueenStep, kLabelSize);
        keepClear.push_back(CellScreenRect(camera, *f.attackerEndCell));
    }
    PlaceForecastPanel(keepClear);
}

Rect BoardAids::CellScreenRect(const Camera& camera, Cell cell) const {
    // The inverse of units per pixel is the number of pixels in one world unit. The cell is taken
    // as one unit wide and half as high around its centre: at 100 pixels to the unit, a box of 100
    // by 50 starting 50 and 25 pixels before the centre.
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
    // Every active button in the scene is looked up, so one added later is avoided without being
    // listed here. The list was passed by value and can grow freely.
    scene().ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<UiButton>() && o.ActiveInHierarchy())
            if (const auto* r = o.GetComponent<UiRect>()) keepClear.push_back(r->ScreenRect());
    });
    if (const PhaseSign* sign = scene().FindObjectOfType<PhaseSign>())
        if (const SceneObject* o = sign->Sign.Get(); o && o->ActiveInHierarchy())
            if (const auto* r = o->GetComponent<UiRect>()) keepClear.push_back(r->ScreenRect());
    // The other pieces too, where the screen has room.
    std::vector<Rect> pieces;
    // Kept apart from keepClear because these are only a wish; merged into it, a crowded board
    // would weigh as much as the fight itself.
    if (const Camera* camera = Camera::Main(scene()))
        scene().ForEachObject([&](SceneObject& o) {
            if (o.ActiveInHierarchy() && o.GetComponent<UnitScript>())
                pieces.push_back(DrawnScreenRect(*camera, o));
        });
    PlaceOnScreen(*rect, engine().screen(), keepClear, pieces);
}

void BoardAids::ShowIntents(const GameMaster& gm, const Camera& camera) {
    // Mid-action the board is between two states; the markers wait for the next settled frame.
    if (!gm.IsIdle() || gm.FastFinish) return;
    // With the intents hidden, an enemy under the keyboard's cursor still shows its own.
    std::optional<ObjectId> only;
    // With intents hidden, anything but an enemy under the cursor ends here, and the plan stays as
    // empty as Update left it.
    if (!IntentsShown()) {
        const std::optional<Cell> cursor = gm.CursorCell();
        const TileScript* tile = cursor ? gm.Board->Tiles[cursor->x][cursor->y].Get() : nullptr;
        const SceneObject* piece = tile ? tile->Occupant.Get() : nullptr;
        if (!piece || !piece->CompareTag("EnemyUnit")) return;
        only = piece->Id();
    }
    plan_ = IntentsNow(gm);
    // The plan is made for all enemies and then cut down to the one pointed at. The Queen's part
    // is cleared as well, or her steps would show while intents are hidden.
    if (only) {
        std::erase_if(plan_.enemies, [&only](const EnemyIntent& e) { return e.unit != *only; });
        plan_.queen.clear();
        plan_.queenHolds = false;
    }
    // Rings and trails lie on the ground under the figures; words sit at a tile's front tip, below
    // the figure standing on it.
    for (const EnemyIntent& e : plan_.enemies) {
        switch (e.kind) {
            case IntentKind::Stunned:
                Label(camera, FrontOf(e.from), Tr("stunned"), kIntentMove, kLabelSize);
                break;
            case IntentKind::Idle:
                Label(camera, FrontOf(e.from), Tr("waits"), kIntentMove, kLabelSize);
                break;
            case IntentKind::Hold:
                Ground(e.from, CellWorld(e.from), IntentMark::Ring, kIntentMove);
                Label(camera, FrontOf(e.from), Tr("holds"), kIntentMove, kLabelSize);
                break;
            // This kind and the two attacks below dereference the tile, so the plan must name one
            // for each of them.
            case IntentKind::Move:
                Trail(e.from, *e.tile, kIntentMove);
                Ground(*e.tile, CellWorld(*e.tile), IntentMark::Ring, kIntentMove);
                break;
            case IntentKind::Attack:
            case IntentKind::AttackQueen:
                Trail(e.from, *e.tile, kIntentAttack);
                Ground(*e.tile, CellWorld(*e.tile), IntentMark::Strike, kIntentAttack);
                if (e.kind == IntentKind::AttackQueen)
                    Label(camera, FrontOf(*e.tile), Tr("the Queen!"), kIntentAttack, kLabelSize);
                break;
        }
    }
    // Enemy marks are already drawn by now; on a lost map only the Queen's are left out.
    if (plan_.mapLost) return;
    if (plan_.queenHolds)
        if (const UnitScript* queen = gm.Queen.Get())
            Label(camera, FrontOf(CellOfWorld(queen->object().Position().xy())), Tr("waits"), kQueenStep,
                  kLabelSize);
    // The Queen's next steps: footprints on the ground with the turn she takes each, a shape no
    // banner has.
    for (std::size_t i = 0; i < plan_.queen.size() && i < kQueenStepsShown; ++i) {
        const Cell step = plan_.queen[i].tile;
        Ground(step, CellWorld(step), IntentMark::StepsOnTurn(plan_.queen[i].turn).c_str(), kQueenStep);
    }
}

// A cell centred at world (2, 1) gets its words at (2, 0.84).
Vec2 BoardAids::FrontOf(Cell cell) {
    return CellWorld(cell) + Vec2{0, -0.16f};
}

// A mark on the ground of a cell: drawn straight after the tile's own highlight, so the piece
// standing there (made before any mark) still draws over it.
void BoardAids::Ground(Cell cell, Vec2 world, const char* sprite, Color color) {
    const GameMaster* gm = gm_.Get();
    const SimpleBoard* board = gm ? gm->Board.Get() : nullptr;
    const TileScript* tile =
        board ? board->TileFromBoardPoint({static_cast<float>(cell.x), static_cast<float>(cell.y)}) : nullptr;
    // A cell without a tile gets no mark and uses up no pooled object.
    if (!tile) return;
    // The pool grows only when a frame needs more marks than any before it; its objects are
    // switched off afterwards, not destroyed.
    if (groundUsed_ == ground_.size()) {
        ObjectRef o = scene().CreateObject("IntentMark");
        o->AddComponent<SpriteRenderer>();
        ground_.push_back(o);
    }
    SceneObject* o = ground_[groundUsed_++].Get();
    if (!o) return;
    o->SetPosition({world.x, world.y, 0});
    auto* renderer = o->GetComponent<SpriteRenderer>();
    renderer->sprite = engine().resources().SpriteByPath(sprite);
    renderer->color = color;
    const SceneObject& tileObject = tile->object();
    const auto* tileRenderer = tileObject.GetComponent<SpriteRenderer>();
    // Order and neighbour are set on every use, because a pooled mark may have lain on another
    // tile a frame ago. The tile's first child is taken as its highlight; without a child, the
    // mark follows the tile itself.
    renderer->sortingOrder = tileRenderer ? tileRenderer->sortingOrder : 0;
    const ObjectRef highlight = tileObject.Child(0);
    renderer->drawsAfter = highlight ? highlight : tileObject.Ref();
    o->SetActive(true);
}

// Shows one box on the canvas, centred on a world point, with an optional picture and text. Every
// property is written again each time, since the pooled object may have been a different label
// last frame.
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
    // Screen pixels per canvas unit, going by height. On a screen twice the reference height this
    // is 2, so a point at pixel 400 gets the offset 200. The size is already in canvas units and
    // is not divided.
    const float k = static_cast<float>(engine().screen().height) / Canvas::kReferenceHeight;
    auto* rect = o->GetComponent<UiRect>();
    rect->anchor = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->offset = camera.WorldToScreen(world) * (1 / k);
    rect->size = size;
    auto* image = o->GetComponent<UiImage>();
    image->sprite = sprite;
    image->color = color;
    // With no picture a visible colour is enough, which is how Label gets its plain dark backing.
    image->enabled = sprite != nullptr || color.a > 0;
    auto* label = o->GetComponent<UiText>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = textColor;
    o->SetActive(true);
}

void BoardAids::Label(const Camera& camera, Vec2 world, const std::string& text, Color color,
                      float fontSize) {
    // The box grows with the text size and the language the label is shown in.
    const Screen& screen = engine().screen();
    const float width = ShownLineWidth(screen, text, fontSize) + 12;
    // At size 23 and a text scale of 1 the box is 29.9 units high.
    Mark(camera, world, {width, fontSize * screen.textScale * 1.3f}, nullptr, kShadow, text, fontSize, color);
}

// A row of dots on the ground from an enemy to the tile it means to take, each on the cell it crosses.
void BoardAids::Trail(Cell from, Cell to, Color color) {
    const Vec2 a = CellWorld(from), b = CellWorld(to);
    constexpr int kDots = 4;
    // Runs from 1 to 3, so dots fall at a quarter, half and three quarters of the way. Both ends
    // stay free for the enemy and for the ring or strike on its target.
    for (int i = 1; i < kDots; ++i) {
        const float t = static_cast<float>(i) / kDots;
        const Vec2 at = a + (b - a) * t;
        // Ground sorts a mark by the tile it lies on, so each dot is turned back into board
        // coordinates and rounded: (2.6, 1.0) belongs to cell (3, 1). A dot over a gap in the
        // board is dropped there.
        const Vec2 bp = WorldToBoard(at);
        const Cell under{static_cast<int>(std::lround(bp.x)), static_cast<int>(std::lround(bp.y))};
        Ground(under, at, IntentMark::TrailDot, color);
    }
}

// With five pooled marks and three used, entries 3 and 4 are switched off.
void BoardAids::HideUnusedMarks() {
    for (std::size_t i = used_; i < marks_.size(); ++i)
        if (SceneObject* o = marks_[i].Get()) o->SetActive(false);
    for (std::size_t i = groundUsed_; i < ground_.size(); ++i)
        if (SceneObject* o = ground_[i].Get()) o->SetActive(false);
}

void BoardAids::Describe(ComponentType& type) {
    // Members are registered under these strings, so renaming one breaks whatever looks it up by
    // the old name.
    type.Field("ForecastPanel", &BoardAids::ForecastPanel)
        .Field("ForecastAttacker", &BoardAids::ForecastAttacker)
        .Field("ForecastDefender", &BoardAids::ForecastDefender)
        .Field("ForecastNote", &BoardAids::ForecastNote)
        .Field("IntentsCaption", &BoardAids::IntentsCaption)
        .Field("TakeBackButton", &BoardAids::TakeBackButton)
        .Field("IntentsKey", &BoardAids::IntentsKey)
        .Field("TakeBackKey", &BoardAids::TakeBackKey)
        .Field("SaveNotice", &BoardAids::SaveNotice)
        .Method("BtnIntents_Click", &BoardAids::BtnIntents_Click)
        .Method("BtnTakeBack_Click", &BoardAids::BtnTakeBack_Click);
}

}  // namespace vl
