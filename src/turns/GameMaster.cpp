/*
 * Builds the map in Start, then lets Update advance the turn cycle by one step in a frame when
 * nothing holds it. A player step highlights tiles and sets WaitingOnPlayer; a tap or a replayed
 * move then passes through UnitSelectTile, which records it and starts the unit action. Enemy and
 * queen steps pick a tile and start that same action. The phases share curUnitInd, which EndTurn
 * puts back to -1 for the next one. The keeper records the moves and hands them back when a map is
 * played again.
 */
#include "turns/GameMaster.hpp"

#include <algorithm>

#include "ai/QueenAI.hpp"
#include "board/BoardCursor.hpp"
#include "board/DirectedPlay.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Collider2D.hpp"
#include "rules/UnitClasses.hpp"
#include "state/Game.hpp"
#include "state/Stage.hpp"
#include "turns/ArrowScript.hpp"
#include "units/BoardRules.hpp"
#include "units/GameAction.hpp"
#include "units/UnitAction.hpp"
#include "units/UnitScript.hpp"

namespace vl {

void GameMaster::PlaceAllTagged(const char* tag) {
    for (ObjectRef o : scene().FindAllWithTag(tag))
        Board->PlacePieceOnBoard(o);
}

void GameMaster::Start() {
    if (!Board) return;  // a map without a board cannot be played; the cycle stays idle
    if (MapSetUp* generator = randLevelGenerator.Get()) {
        // Every fifth map of game type 1 leads on to the town: MapNum 4, 9 and 14 all leave
        // remainder 4.
        const Game* game = Game::current.get();
        if (game && game->player.GameType == 1 && game->player.MapNum % 5 == 4)
            if (Stage* stage = Stage::Of(scene())) stage->SetNextScene(scene(), "RandTown");
        generator->SetUpMap();
    }
    // The placeholders go before SetUpMap runs; cleared afterwards, the loop would also take any
    // unit the initializer had made with the same tag.
    if (MapSetUp* initializer = levelInitializer.Get()) {
        for (ObjectRef placeholder : scene().FindAllWithTag("PlayerUnit")) {
            placeholder->SetActive(false);
            scene().Destroy(placeholder);
        }
        initializer->SetUpMap();
    }
    PlaceAllTagged("Doodad");
    PlaceAllTagged("Powerup");
    // This runs after both set-ups so that it finds the units they made. List order is acting
    // order, and an object without a UnitScript is neither listed nor placed.
    for (ObjectRef o : scene().FindAllWithTag("PlayerUnit"))
        if (auto* unit = o->GetComponent<UnitScript>()) {
            PlayerUnits.push_back(unit);
            Board->PlacePieceOnBoard(o);
        }
    if (ObjectRef queen = scene().FindWithTag("Queen")) {
        Queen = queen->GetComponent<UnitScript>();
        Board->PlacePieceOnBoard(queen);
    }
    for (ObjectRef o : scene().FindAllWithTag("EnemyUnit"))
        if (auto* unit = o->GetComponent<UnitScript>()) {
            EnemyUnits.push_back(unit);
            Board->PlacePieceOnBoard(o);
        }
    PlaceAllTagged("NeutralUnit");
    // The keeper starts last, so the run it copies is the one that stands after the set-up.
    keeper_.Begin(scene().Name(), Game::current.get(), engine().storage());
}

bool GameMaster::IsIdle() const {
    // A waiter destroyed before it let go holds nothing: a removed trigger must not stall the map.
    const bool waited =
        std::any_of(WaitingOn.begin(), WaitingOn.end(), [](const ObjectRef& r) { return bool(r); });
    if (IsPaused || waited) return false;
    // A missing action counts as idle; only one that exists and is incomplete holds the cycle.
    if (const UnitAction* u = unitAction.Get(); u && !u->IsComplete) return false;
    if (const GameAction* g = gameAction.Get(); g && !g->IsComplete) return false;
    return true;
}

void GameMaster::Update() {
    std::erase_if(WaitingOn, [](const ObjectRef& r) { return !r; });
    // A map coming back plays its moves again within the frame, unseen.
    if (keeper_.Replaying() && !IsPaused) engine().RequestCatchUp();
    // The cursor is followed before the idle check, so it keeps working while an action plays.
    FollowCursor();
    if (!Board || !IsIdle()) return;
    if (WaitingOnPlayer) {
        if (keeper_.MovesLeft()) {
            // A move that does not fit is refused before anything changes, so this wait still
            // stands and the player takes over from it. Skipping the rest first lets AtWait end
            // the replay and write the moves that did play.
            if (!ReplayMove()) {
                keeper_.SkipReplay();
                engine().log().Write(
                    "The map in play could not be played again to the end; play goes on from here.");
                keeper_.AtWait(engine().storage(), engine().log());
            }
            return;
        }
        PlayerInput();
        return;
    }
    if (WhoseTurn == "player")
        StartPlayerTurn();
    else if (WhoseTurn == "enemy")
        StartEnemyTurn();
    else if (WhoseTurn == "queen")
        StartQueenTurn();
    else if (WhoseTurn == "neutral")
        StartNeutralTurn();
    // The cycle drops fallen enemies from the list only as AdvanceToNextUnit passes over them, so
    // the button can appear later than the last kill. FinishButtonShown keeps it from coming back
    // after a press has hidden it.
    if (!FinishButtonShown && btnFinish && EnemyUnits.empty()) {
        btnFinish->SetActive(true);
        FinishButtonShown = true;
    }
}

// The input belongs to the engine, so the board cursor is withdrawn when this component goes.
void GameMaster::OnDestroy() {
    engine().input().SetBoardCursor(false, std::nullopt);
}

void GameMaster::FollowCursor() {
    static constexpr std::pair<Key, Vec2> kSteps[] = {
        {Key::Up, {0, -1}},   {Key::W, {0, -1}}, {Key::Down, {0, 1}},  {Key::S, {0, 1}},
        {Key::Left, {-1, 0}}, {Key::A, {-1, 0}}, {Key::Right, {1, 0}}, {Key::D, {1, 0}}};
    Input& input = engine().input();
    const Camera* camera = Camera::Main(scene());
    SimpleBoard* board = Board.Get();
    if (input.PointerUsed() || input.CursorDismissed()) cursorShown_ = false;
    // With several direction keys pressed in one frame, the last match in the table wins. A step
    // also goes before a jump.
    const Vec2* step = nullptr;
    for (const auto& [key, direction] : kSteps)
        if (input.KeyDown(key)) step = &direction;
    const bool jumpBack = input.KeyDown(Key::Q);
    const bool jump = input.KeyDown(Key::C) || input.KeyDown(Key::E) || jumpBack;
    const bool press = input.KeyDown(Key::Enter) || input.KeyDown(Key::Space);
    if (!IsPaused && board && camera && (step || jump || press)) {
        if (!cursorShown_) {
            // The first key only brings the cursor back, on the acting unit when there is one.
            cursorShown_ = true;
            // Without a unit, or when it stands on no tile, the cursor comes back at the cell it
            // last had.
            const UnitScript* unit = currentUnit.Get();
            if (const TileScript* tile = unit ? board->TileFromPiece(unit->object().Ref()) : nullptr)
                cursor_ = SimpleBoard::CellOf(*tile);
        } else if (step) {
            cursor_ =
                CursorStep(cursor_, *step, [camera](Cell c) { return camera->WorldToScreen(CellMiddle(c)); });
        } else if (jump) {
            // Offered cells are gathered column by column, x first and then y. With none to jump
            // to, the cursor stays.
            std::vector<Cell> offered;
            for (int x = 0; x < kBoardSize; ++x)
                for (int y = 0; y < kBoardSize; ++y)
                    if (const TileScript* t = board->Tiles[x][y].Get(); t && t->IsSelectable)
                        offered.push_back({x, y});
            if (auto next = jumpBack ? PreviousOffered(cursor_, offered) : NextOffered(cursor_, offered))
                cursor_ = *next;
        }
    }
    // The tap point is worked out again each frame, so it stays on the cell while the camera
    // moves.
    std::optional<Vec2> tapAt;
    if (cursorShown_ && camera) tapAt = camera->WorldToScreen(CellMiddle(cursor_));
    input.SetBoardCursor(!IsPaused, tapAt);
}

// Lifting the finger resets pressedFor_ to 0, so the forecast ends with the touch.
TileScript* GameMaster::HeldFightTile() const {
    return pressedFor_ >= HoldSeconds ? pressedFight_.Get() : nullptr;
}

bool GameMaster::FollowPressedFight() {
    TileScript* tile = pressedFight_.Get();
    const Input& input = engine().input();
    const bool lifted = input.Touches().empty() || input.Touches().front().phase == TouchPhase::Ended ||
                        input.Touches().front().phase == TouchPhase::Canceled;
    // A tile that vanishes under the finger ends the touch as a lift does, but selects nothing.
    if (tile && !lifted) {
        const Time& time = engine().time();
        // Dividing by the time scale makes the hold count real seconds: a deltaTime of 0.04 at
        // scale 2 adds 0.02. A scale of 0 would divide by zero, so deltaTime is then added as it
        // is.
        pressedFor_ += time.timeScale > 0 ? time.deltaTime / time.timeScale : time.deltaTime;
        return true;
    }
    // This is read before the reset below, which would make every touch look like a short tap.
    const bool tapped = pressedFor_ < HoldSeconds;
    pressedFight_ = nullptr;
    pressedFor_ = 0;
    if (tile && tapped && tile->IsSelectable) {
        if (ArrowScript* arrow = Arrow.Get()) arrow->TurnOff();
        UnitSelectTile(*tile);
    }
    // The frame of the lift returns true as well, so PlayerInput does not go on to read a tap in
    // it.
    return true;
}

void GameMaster::PlayerInput() {
    if (pressedFight_ && FollowPressedFight()) return;
    const std::optional<Vec2> world = engine().input().WorldTapInView();
    if (!world) return;
    // Several colliders can lie under one point, such as a piece on its tile; those without a
    // selectable tile are passed over.
    for (Collider2D* hit : OverlapPointAll(scene(), *world)) {
        auto* tile = hit->object().GetComponent<TileScript>();
        if (!tile || !tile->IsSelectable) continue;
        // Only a real touch is held back for the forecast; a tap without one, as from a mouse,
        // fights at once.
        if (HoldTouchOnFights && !engine().input().Touches().empty() && tile->ShownHighlight() == "red") {
            pressedFight_ = tile;
            pressedFor_ = 0;
            return;
        }
        if (ArrowScript* arrow = Arrow.Get()) arrow->TurnOff();
        UnitSelectTile(*tile);
    }
}

void GameMaster::UnitSelectTile(TileScript& tile) {
    // The move is recorded before WaitingOnPlayer is cleared, since that flag marks it as the
    // player's. It is kept as a cell, which still has a meaning when the map is built again,
    // unlike a tile pointer.
    if (WaitingOnPlayer && WhoseTurn == "player" && Board)
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y)
                if (Board->Tiles[x][y].Get() == &tile) keeper_.Record({keeper_.cycle, false, false, x, y});
    WaitingOnPlayer = false;
    if (SimpleBoard* board = Board.Get()) board->ClearAllHighlights();
    UnitAction* action = unitAction.Get();
    UnitScript* unit = currentUnit.Get();
    if (action && unit) action->Begin(*unit, tile);
}

// Erasing shifts the later units down, so the index steps back to meet the one that moved in. From
// index 0 in [A, gone, C], entry 1 is erased, the index returns to 0, and the next pass finds C at
// 1.
bool GameMaster::AdvanceToNextUnit(std::vector<Ref<UnitScript>>& units) {
    for (;;) {
        ++curUnitInd;
        if (curUnitInd >= static_cast<std::int32_t>(units.size())) {
            EndTurn();
            return false;
        }
        currentUnit = units[static_cast<std::size_t>(curUnitInd)];
        UnitScript* unit = currentUnit.Get();
        if (unit && unit->object().ActiveInHierarchy()) return true;
        units.erase(units.begin() + curUnitInd);
        --curUnitInd;
    }
}

void GameMaster::StartPlayerTurn() {
    if (!AdvanceToNextUnit(PlayerUnits)) return;
    // A stunned unit sets no wait and starts no action, so the next idle frame moves on to the
    // unit after it.
    if (ResolveStatusesOnCurrentUnit() == "stunned") return;
    UnitScript& unit = *currentUnit;
    Vec3 at = unit.object().Position();
    if (ArrowScript* arrow = Arrow.Get())
        arrow->SetAt({at.x, at.y + (UnitClassOf(unit.unitClass).mounted ? 0.8f : 0.6f)});
    DirectedPlay* director = PlayDirector.Get();
    // A negative x means that no tile is prescribed, and the unit gets its normal choice of moves.
    Vec2 allowed = director ? director->GetAllowedTile() : Vec2{-1, -1};
    if (director && allowed.x >= 0)
        DirectPlayerMoves(*Board, unit, allowed);
    else
        HighlightAvailablePlayerMoves(*Board, unit);
    WaitingOnPlayer = true;
    keeper_.AtWait(engine().storage(), engine().log());
}

void GameMaster::StartEnemyTurn() {
    if (!AdvanceToNextUnit(EnemyUnits)) return;
    if (ResolveStatusesOnCurrentUnit() == "stunned") return;
    UnitScript& unit = *currentUnit;
    // Without a tile no action begins, and the enemy simply passes.
    if (TileScript* tile = unit.AISelectTile(*Board))
        if (UnitAction* action = unitAction.Get()) action->Begin(unit, *tile);
}

void GameMaster::StartQueenTurn() {
    // Here curUnitInd is a flag: -1 means she has yet to walk, 0 that she has. Normally the second
    // visit ends her phase; under FastFinish it does not, so she picks tile after tile with no
    // other phase between.
    if (curUnitInd == 0 && !FastFinish) {
        EndTurn();
        return;
    }
    curUnitInd = 0;
    UnitScript* queen = Queen.Get();
    QueenAI* ai = queen ? queen->object().GetComponent<QueenAI>() : nullptr;
    TileScript* tile = ai ? ai->SelectTile(*Board) : nullptr;
    if (tile) {
        if (UnitAction* action = unitAction.Get()) action->Begin(*queen, *tile);
    } else {
        engine().log().Write("Queen has arrived at destination.");
    }
}

void GameMaster::StartNeutralTurn() {
    ++curUnitInd;
    // An empty list ends the phase at once, as the index goes from -1 to 0 and 0 is not below size
    // 0.
    if (curUnitInd >= static_cast<std::int32_t>(NeutralUnits.size())) {
        EndTurn();
        return;
    }
    currentUnit = NeutralUnits[static_cast<std::size_t>(curUnitInd)];
}

void GameMaster::EndTurn() {
    // The phases raise the index before using it, so -1 makes the first entry 0.
    curUnitInd = -1;
    if (WhoseTurn == "player") {
        WhoseTurn = "enemy";
    } else if (WhoseTurn == "enemy") {
        WhoseTurn = "queen";
    } else if (WhoseTurn == "queen") {
        WhoseTurn = "neutral";
        // A tick may add reinforcements; only those pending now count down.
        std::vector<Ref<CycleCountdown>> pending = ReinforceSpawns;
        for (const Ref<CycleCountdown>& r : pending)
            if (CycleCountdown* spawn = r.Get()) spawn->Tick(*this);
    } else if (WhoseTurn == "neutral") {
        WhoseTurn = "player";
        // The first player phase is cycle 0; the count goes up as the neutral phase hands over to
        // the player.
        ++keeper_.cycle;
    }
}

std::string GameMaster::ResolveStatusesOnCurrentUnit() {
    UnitScript* unit = currentUnit.Get();
    if (!unit) return "";
    // The stun is read before ResolveEffects, which may change the statuses; a stunned unit still
    // has its effects resolved.
    const bool stunned = unit->HasStatus("stun");
    if (unit->HasStatus("rest"))
        if (UnitAction* action = unitAction.Get()) action->MakeHealingSparkle(unit->object().Position().xy());
    unit->ResolveEffects();
    return stunned ? "stunned" : "";
}

void GameMaster::AddReinforcements(CycleCountdown& rspawn) {
    ReinforceSpawns.push_back(&rspawn);
}

SimpleBoard* GameMaster::PlayBoard() const {
    return Board.Get();
}

void GameMaster::AddEnemyUnitToTurnList(UnitScript& unit) {
    EnemyUnits.push_back(&unit);
}

void GameMaster::AddUnitToTurnList(UnitScript& unit) {
    // The object's tag picks the list; a unit with any other tag joins neither.
    if (unit.object().CompareTag("EnemyUnit"))
        EnemyUnits.push_back(&unit);
    else if (unit.object().CompareTag("PlayerUnit"))
        PlayerUnits.push_back(&unit);
}

void GameMaster::BtnFinish_Clicked() {
    // The third value tells whether the press came while something was still playing. It must be
    // worked out before WaitingOnPlayer is cleared below.
    keeper_.Record({keeper_.cycle, true, !(WaitingOnPlayer && IsIdle()), 0, 0});
    if (ObjectRef button = scene().Find("BtnFinish")) button->SetActive(false);
    if (ArrowScript* arrow = Arrow.Get()) arrow->TurnOff();
    if (SimpleBoard* board = Board.Get()) board->ClearAllHighlights();
    // This jumps straight to the Queen's phase from its start. An action still running finishes
    // first, because Update waits for IsIdle.
    curUnitInd = -1;
    WhoseTurn = "queen";
    WaitingOnPlayer = false;
    FastFinish = true;
    if (UnitScript* queen = Queen.Get()) queen->FastMove = true;
}

bool GameMaster::ReplayMove() {
    // The move is copied, and the replay advances through Record, which both BtnFinish_Clicked and
    // UnitSelectTile call. After either one, NextReplay gives the following move.
    const MapMove move = keeper_.NextReplay();
    if (move.finish) {
        if (!btnFinish || !btnFinish->ActiveInHierarchy()) return false;
        BtnFinish_Clicked();
        return true;
    }
    TileScript* tile = Board ? Board->Tiles[move.x][move.y].Get() : nullptr;
    if (!tile || !tile->IsSelectable) return false;
    if (ArrowScript* arrow = Arrow.Get()) arrow->TurnOff();
    UnitSelectTile(*tile);
    // The finish pressed while this move played takes effect while it plays.
    if (keeper_.MovesLeft() && keeper_.NextReplay().finish && keeper_.NextReplay().busy && btnFinish &&
        btnFinish->ActiveInHierarchy())
        BtnFinish_Clicked();
    return true;
}

bool GameMaster::CanTakeBack() const {
    return Game::current && keeper_.Active() && !keeper_.Replaying() && WhoseTurn == "player" &&
           WaitingOnPlayer && IsIdle() && !FastFinish && !PlayDirector && keeper_.MovesThisPhase() > 0;
}

void GameMaster::TakeBack() {
    if (!CanTakeBack()) return;
    // The shortened record has to be in place before the scene loads again, since the new keeper
    // takes it in Start. With three moves recorded, two are replayed and the game waits where the
    // third was made.
    Game::current->resumeMap = keeper_.WithoutLast();
    Game::current->takingBack = true;
    scene().RequestLoad(scene().Name());
}

void GameMaster::Describe(ComponentType& type) {
    // Unit lists and turn state are not registered, as Start and the cycle fill them.
    type.Field("IsPaused", &GameMaster::IsPaused)
        .Field("Board", &GameMaster::Board)
        .Field("unitAction", &GameMaster::unitAction)
        .Field("gameAction", &GameMaster::gameAction)
        .Field("Arrow", &GameMaster::Arrow)
        .Field("PlayDirector", &GameMaster::PlayDirector)
        .Field("randLevelGenerator", &GameMaster::randLevelGenerator)
        .Field("levelInitializer", &GameMaster::levelInitializer)
        .Field("btnFinish", &GameMaster::btnFinish)
        .Method("BtnFinish_Clicked", &GameMaster::BtnFinish_Clicked)
        .Method("BtnTakeBack_Click", &GameMaster::BtnTakeBack_Click);
}

}  // namespace vl
