#pragma once
#include <optional>

#include <cstdint>
#include <string>
#include <vector>
#include "rules/BoardPoint.hpp"

#include "platform/scene/Component.hpp"
#include "platform/scene/Handle.hpp"
#include "platform/scene/Ref.hpp"
#include "turns/MapKeeper.hpp"
#include "turns/TurnHooks.hpp"
#include "units/TurnCycle.hpp"

namespace vl {

class ArrowScript;
class ComponentType;
class DirectedPlay;
class GameAction;
class SimpleBoard;
class TileScript;
class UnitAction;
class UnitScript;

// The heart of a map: builds it, then each frame either waits or advances the cycle of
// phases "player" → "enemy" → "queen" → "neutral" by one step.
class GameMaster : public TurnCycle {
public:
    bool IsPaused = false;
    Ref<SimpleBoard> Board;
    Ref<UnitAction> unitAction;
    Ref<GameAction> gameAction;
    Ref<ArrowScript> Arrow;
    Ref<DirectedPlay> PlayDirector;
    Ref<MapSetUp> randLevelGenerator;  // lays out the board first
    Ref<MapSetUp> levelInitializer;    // then places the roster, once the placeholders are gone
    ObjectRef btnFinish;
    std::vector<Ref<UnitScript>> PlayerUnits;
    std::vector<Ref<UnitScript>> NeutralUnits;
    std::vector<Ref<UnitScript>> EnemyUnits;
    Ref<UnitScript> Queen;
    std::int32_t curUnitInd = -1;
    Ref<UnitScript> currentUnit;
    std::string WhoseTurn = "player";
    bool FinishButtonShown = false;
    std::vector<Ref<CycleCountdown>> ReinforceSpawns;
    std::vector<ObjectRef> WaitingOn;
    bool WaitingOnPlayer = false;
    bool FastFinish = false;
    // A touch on a red tile waits for the finger to lift: a short tap fights as ever, a touch held
    // for HoldSeconds shows the fight's forecast instead and fights nothing. Off by default, when
    // every touch acts the moment it lands.
    bool HoldTouchOnFights = false;
    static constexpr float HoldSeconds = 0.35f;
    // The red tile under a touch held long enough for its forecast, or none.
    TileScript* HeldFightTile() const;

    void Start() override;
    void Update() override;

    void PlayerInput();
    void UnitSelectTile(TileScript& tile);
    void StartPlayerTurn();
    void StartEnemyTurn();
    void StartQueenTurn();
    void StartNeutralTurn();
    void EndTurn();
    std::string ResolveStatusesOnCurrentUnit();
    void AddReinforcements(CycleCountdown& rspawn);
    void AddEnemyUnitToTurnList(UnitScript& unit) override;
    SimpleBoard* PlayBoard() const override;
    void StopTurns() override { IsPaused = true; }
    void AddUnitToTurnList(UnitScript& unit);
    void BtnFinish_Clicked();

    // The player's moves of the phase in play can be taken back, one at a time, until the Queen
    // or an enemy acts; the tutorial's directed turns cannot.
    bool CanTakeBack() const;
    // Enters the map again and plays it to the wait before the last move.
    void TakeBack();
    void BtnTakeBack_Click() { TakeBack(); }
    // The map in play, as written at every wait for a tap.
    const MapKeeper& Keeper() const { return keeper_; }
    // Moves of a map coming back are still being played again.
    bool Replaying() const { return keeper_.Replaying(); }
    // The keyboard's cursor, when on show: its cell on the board.
    std::optional<Cell> CursorCell() const {
        return cursorShown_ ? std::optional<Cell>(cursor_) : std::nullopt;
    }
    void OnDestroy() override;

    // Nothing holds the cycle: not paused, both runners idle, nobody on the wait list.
    bool IsIdle() const;

    static void Describe(ComponentType& type);

private:
    // Moves, jumps and hides the keyboard's cursor, and tells the input where its taps land.
    void FollowCursor();
    Cell cursor_{kBoardSize / 2, kBoardSize / 2};
    bool cursorShown_ = false;
    // Follows a touch that landed on a red tile; true while it is being followed.
    bool FollowPressedFight();
    Ref<TileScript> pressedFight_;
    float pressedFor_ = 0;

    // Moves curUnitInd to the next living unit of the list, dropping gone entries;
    // false once the list is used up.
    bool AdvanceToNextUnit(std::vector<Ref<UnitScript>>& units);
    void PlaceAllTagged(const char* tag);
    // Plays the next move of a map coming back; false when it no longer fits the board.
    bool ReplayMove();

    MapKeeper keeper_;
};

}  // namespace vl
