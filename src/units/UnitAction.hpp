#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/SimpleBoard.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Ref.hpp"
#include "rules/BattleOutcome.hpp"
#include "units/ActionRunner.hpp"
#include "units/UnitScript.hpp"

namespace vl {

class ComponentType;
struct ObjectTemplate;
class TurnCycle;

// Turns a unit's chosen tile into what happens on the board (a move, a hold, a pickup,
// trading places, a fight or the attack on the Queen), decided in one call and played as steps.
class UnitAction : public ActionRunner {
public:
    Ref<TurnCycle> gameMaster;
    Ref<SimpleBoard> Board;  // the map's board; the game master's when not set
    Ref<UnitScript> Actor;
    Ref<TileScript> targetTile;
    Ref<TileScript> beginningTile;  // none for a unit entering from off the board
    // 0: the puff where a reaper vanishes or shows up; 2: the spark of an arrow glancing off.
    std::vector<const ObjectTemplate*> FlashPrefabs;
    std::map<std::string, Ref<AudioSource>> SoundEffects;

    void Start() override;

    void Begin(UnitScript& actor, TileScript& target);
    // The "Heal" sound of a resting unit's turn start, as an action of its own.
    void MakeHealingSparkle(Vec2 where);
    void DoMove();
    void HoldPosition();
    void DoBattle();
    void StunAtTile(int x, int y, const std::string& targetTag);
    std::vector<std::unique_ptr<uAct>> ResolveBattle2(UnitScript& attacker, const BattleOutcome& outcome);
    std::unique_ptr<uAct> GetHitSound(UnitScript& attacker, UnitScript& defender);

    // Half a tile beyond the defender, away from the attacker: where a falling unit comes to rest.
    static Vec2 DiePosition(const TileScript& atkTile, const TileScript& defTile);
    static Vec2 DiePosition(Vec2 atkStart, Vec2 defPoint);

    TileScript* ChooseRetreatTileFromScreenPos(Vec2 startPos, Vec2 endPos) const;
    TileScript* ChooseRetreatTileFromTiles(const TileScript& initialTile, const TileScript& battleTile) const;
    TileScript* ChooseRetreatTile(Vec2 start, Vec2 end) const;

    SimpleBoard* GetBoard() const;
    static void Describe(ComponentType& type);

private:
    void PickUp(UnitScript& actor, TileScript& target);
    void AttackQueen(UnitScript& actor, TileScript& target, UnitScript& queen);
    void QueenTakesTile(UnitScript& queen, TileScript& target);
    void Shoot(UnitScript& attacker, UnitScript& defender, const BattleOutcome& outcome);
    void Thrust(UnitScript& attacker, UnitScript& defender, const BattleOutcome& outcome);
    void Fall(UnitScript& defender, bool slide, Vec2 attackerAt, Vec2 targetAt);
    void FallOrRecover(UnitScript& defender, bool falls);
    void SoundWarhorn(UnitScript& dragoon, const TileScript& home);

    void Add(std::unique_ptr<uAct> step) { acts.push_back(std::move(step)); }
    void Pose(UnitScript& unit, std::string pose);
    std::unique_ptr<uAct> SoundStep(const std::string& name);
    void Sound(const std::string& name);
    void Wait(float seconds);
    void Move(UnitScript& unit, Vec2 to, float speed, bool face = true);
    void Hop(UnitScript& unit, Vec2 to);
    void Flash(std::size_t prefab, Vec2 at, float liveTime);
    void Status(UnitScript& unit, const char* effect);
    void UpdateBoard(UnitScript& unit);
};

}  // namespace vl
