/*
 * Builds the list of steps that plays out one unit's chosen tile. Begin empties the list, has
 * ActionNow classify the target and hands over to one builder, which appends steps to acts through
 * the small helpers; an empty list ends the action at once. A builder finishes before its steps
 * play, so positions, statuses and the fight's outcome are read as they stand beforehand. Some
 * changes are made directly while building, such as spent statuses, facing in a fight and a
 * changed AI personality; the rest wait their turn in the list.
 */
#include "units/UnitAction.hpp"

#include "ai/EnemyAI.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "rules/UnitClasses.hpp"
#include "units/ActAddStatus.hpp"
#include "units/ActDamage.hpp"
#include "units/ActGameOver.hpp"
#include "units/ActMove.hpp"
#include "units/ActPose.hpp"
#include "units/ActSpawnEnemy.hpp"
#include "units/ActUpdateBoardPos.hpp"
#include "units/ActWait.hpp"
#include "units/BoardRules.hpp"
#include "units/Forecast.hpp"
#include "units/PowerupScript.hpp"
#include "units/TurnCycle.hpp"

namespace vl {

namespace {

Vec2 PositionOf(const Component& c) {
    return c.object().Position().xy();
}

// Zero stays zero, which keeps DiePosition from shifting a unit along an axis on which attacker
// and defender are level.
float Sign(float v) {
    return v < 0 ? -1.0f : v > 0 ? 1.0f : 0.0f;
}

// Null stands for no board, a cell off the board, a missing tile or an empty one. The bounds check
// has to come before Tiles is indexed.
SceneObject* OccupantAt(const SimpleBoard* board, int x, int y) {
    if (!board || !IsCellOnBoard(x, y)) return nullptr;
    const TileScript* tile = board->Tiles[x][y].Get();
    return tile ? tile->Occupant.Get() : nullptr;
}

// The sound of picking up a powerup of this kind, or none.
std::string_view PickupSound(const std::string& powerupClass) {
    // A level-up is no class change, so its sound is named here instead of being read from a class
    // row.
    if (powerupClass == "levelup") return "LevelUp";
    return UnitClassOf(powerupClass).pickupSound;
}

}  // namespace

// Sounds are keyed by the name of the object that carries them, so renaming such an object
// silences the steps that ask for it. If two share a name, the one visited later wins.
void UnitAction::Start() {
    object().VisitTree(false, [this](const SceneObject& o) {
        if (auto* source = o.GetComponent<AudioSource>()) SoundEffects[o.Name()] = source;
        return true;
    });
}

// Board wins when it is set, and the game master is asked only otherwise. The result can be null,
// so builders that read tiles check it first.
SimpleBoard* UnitAction::GetBoard() const {
    if (SimpleBoard* b = Board.Get()) return b;
    const TurnCycle* gm = gameMaster.Get();
    return gm ? gm->PlayBoard() : nullptr;
}

// ---- Building steps ----

void UnitAction::Pose(UnitScript& unit, std::string pose) {
    Add(std::make_unique<ActPose>(unit, std::move(pose)));
}

// A scene without that sound plays the action silently.
std::unique_ptr<uAct> UnitAction::SoundStep(const std::string& name) {
    // Looking up with find keeps an unknown name from adding an empty entry to the map. A name
    // whose source is gone gives null just like an unknown one.
    auto it = SoundEffects.find(name);
    if (it == SoundEffects.end() || !it->second) return nullptr;
    return std::make_unique<ActSoundEff>(*it->second);
}

void UnitAction::Sound(const std::string& name) {
    if (auto step = SoundStep(name)) Add(std::move(step));
}

void UnitAction::Wait(float seconds) {
    Add(std::make_unique<ActWait>(seconds, engine().time()));
}

void UnitAction::Move(UnitScript& unit, Vec2 to, float speed, bool face) {
    Add(std::make_unique<ActMove>(unit, to, speed, face));
}

void UnitAction::Hop(UnitScript& unit, Vec2 to) {
    Add(std::make_unique<ActHop>(unit, to));
}

void UnitAction::Flash(std::size_t prefab, Vec2 at, float liveTime) {
    // An index past the list or an empty slot adds no step: with two prefabs set, the glancing
    // spark (index 2) is left out while its sound is still queued.
    if (prefab >= FlashPrefabs.size() || !FlashPrefabs[prefab]) return;
    Add(std::make_unique<ActMakeFlash>(*FlashPrefabs[prefab], at, liveTime, scene()));
}

void UnitAction::Status(UnitScript& unit, const char* effect) {
    Add(std::make_unique<ActAddStatus>(unit, effect));
}

void UnitAction::UpdateBoard(UnitScript& unit) {
    // The board is looked up when the step is built, not when it plays.
    Add(std::make_unique<ActUpdateBoardPos>(unit, GetBoard()));
}

// ---- Deciding ----

void UnitAction::Begin(UnitScript& actor, TileScript& target) {
    // The list, its index and the completion flag are reset together; an old index kept with a new
    // list would point at the wrong step.
    acts.clear();
    iActs = 0;
    IsComplete = false;
    Actor = &actor;
    targetTile = &target;
    SimpleBoard* board = GetBoard();
    // The start tile comes from where the unit stands, and stays null without a board. Builders
    // use it as the place to puff from, fall back to or push away from, so each has to cope with
    // null.
    beginningTile = board ? board->TileFromScreenPoint(PositionOf(actor)) : nullptr;

    SceneObject* occupant = target.Occupant.Get();
    // The last argument tells whether the unit chose the tile it already stands on.
    switch (ActionNow(actor.objectRef(), target.Occupant, beginningTile == &target)) {
        case ActionKind::Move:
            DoMove();
            break;
        case ActionKind::Hold:
            HoldPosition();
            break;
        case ActionKind::QueenStep:
            QueenTakesTile(actor, target);
            break;
        case ActionKind::PickUp:
            PickUp(actor, target);
            break;
        case ActionKind::AttackQueen:
            if (auto* queen = occupant->GetComponent<UnitScript>()) AttackQueen(actor, target, *queen);
            break;
        case ActionKind::Battle:
            DoBattle();
            break;
        case ActionKind::Nothing:
            break;
    }
    // Nothing to play (a target no rule covers): the action is over at once, so the turn goes on.
    if (acts.empty()) IsComplete = true;
}

// Shares the list with Begin, so calling it drops steps still waiting there. The position is not
// used, and in a scene without the "Heal" sound the action is complete at once.
void UnitAction::MakeHealingSparkle(Vec2) {
    acts.clear();
    iActs = 0;
    IsComplete = false;
    Sound("Heal");
    if (acts.empty()) IsComplete = true;
}

// The target must be occupied, since the occupant is used unchecked. Trading places with a soldier
// needs her start tile; without it no step is added and Begin ends the action. With FastMove on,
// the case of her own recorded tile adds nothing either.
void UnitAction::QueenTakesTile(UnitScript& queen, TileScript& target) {
    SceneObject* occupant = target.Occupant.Get();
    if (occupant->CompareTag("PlayerUnit")) {
        TileScript* home = beginningTile.Get();
        auto* soldier = occupant->GetComponent<UnitScript>();
        if (!home || !soldier) return;
        Add(std::make_unique<ActSwap>(*home, target));
        // Both units have changed cells, so both are recorded, and only after the swap.
        UpdateBoard(queen);
        UpdateBoard(*soldier);
    } else if (occupant->CompareTag("Queen")) {
        // The board records her somewhere other than under her feet.
        if (!queen.FastMove) Wait(0.1f);
    }
}

// Relies on Begin having set Actor and targetTile, which are dereferenced unchecked.
void UnitAction::DoMove() {
    UnitScript& actor = *Actor;
    TileScript& target = *targetTile;
    const TileScript* home = beginningTile.Get();
    const Vec2 to = PositionOf(target);
    // The "cheer" pose doubles as the look of a loaded unit, so a loaded one walks in it instead
    // of "idle". The Queen's pose is left alone.
    if (!actor.object().CompareTag("Queen")) Pose(actor, actor.HasStatus("loaded") ? "cheer" : "idle");
    const UnitClass& kind = UnitClassOf(actor.unitClass);
    // Leaving water is a hop for whatever class the unit has; otherwise the class decides.
    if ((home && home->IsWater) || kind.move == MoveStyle::Hop) {
        Hop(actor, to);
    } else if (kind.move == MoveStyle::Poof) {
        // ChangePose takes an empty pose as invisible. The unit is hidden before the first puff,
        // travels unseen, and is shown again only after the second puff at the target.
        Pose(actor, "");
        // A unit from off the board has no start tile, so only its arrival gets a puff.
        if (home) {
            Flash(0, PositionOf(*home), 0.4f);
            Sound("Poof");
        }
        Move(actor, to, 4);
        Flash(0, to, 0.4f);
        Sound("Poof");
        Pose(actor, "idle");
    } else {
        // FastMove doubles the walking speed, from 1.5 to 3.
        Move(actor, to, actor.FastMove ? 3.0f : 1.5f);
    }
    // Water is tested first, so a unit in water does not rest even if the tile is also a camp.
    // These poses come after the move's own "idle", which would otherwise replace them.
    if (target.IsWater) {
        Pose(actor, "drown");
    } else if (target.IsCamp && kind.rests) {
        Pose(actor, "rest");
        Status(actor, "rest");
    }
    UpdateBoard(actor);
    if (!actor.FastMove) Wait(0.1f);
}

// Reads targetTile as the tile under the unit, so it fits only when the unit chose its own tile.
void UnitAction::HoldPosition() {
    UnitScript& actor = *Actor;
    const TileScript& home = *targetTile;
    const UnitClass& kind = UnitClassOf(actor.unitClass);
    const auto rest = [&] {
        Pose(actor, "rest");
        Status(actor, "rest");
    };
    // Water rules out the hold abilities as well as resting; the unit merely waits.
    if (home.IsWater) {
        Wait(0.1f);
    } else if (kind.hold == HoldAbility::Shield) {
        // On a camp the knight gets both effects, but no "rest" pose is queued, as that would
        // replace the shield's look.
        Status(actor, "shield");
        Sound("ShieldUp");
        if (home.IsCamp) Status(actor, "rest");
    } else if (kind.hold == HoldAbility::Reload) {
        // A unit that is already loaded skips the reload but can still rest on a camp.
        if (!actor.HasStatus("loaded")) {
            Pose(actor, "rest");
            Sound("BowGet");
            Status(actor, "load");
        }
        if (home.IsCamp) rest();
    } else if (kind.hold == HoldAbility::Warhorn) {
        // The horn may add no steps at all; the pose after it is queued either way, so the unit
        // does not stay in "special".
        SoundWarhorn(actor, home);
        if (home.IsCamp)
            rest();
        else
            Pose(actor, "idle");
    } else if (kind.hold == HoldAbility::Rest || (home.IsCamp && kind.rests)) {
        rest();
    }
    // This wait is added on each path, so a hold is never an empty action.
    Wait(0.1f);
}

// The enemies it stuns are decided on a copy of the board, before any of them is touched.
void UnitAction::SoundWarhorn(UnitScript& dragoon, const TileScript& home) {
    const SimpleBoard* board = GetBoard();
    if (!board) return;
    const std::optional<std::vector<Cell>> stunned =
        WarhornNow(*board, dragoon.objectRef(), SimpleBoard::CellOf(home));
    // No value means the horn is not blown. An empty list is different: the horn is spent and
    // posed although nobody is stunned.
    if (!stunned) return;
    // The status goes at once, while the pose and the stuns are only queued.
    dragoon.RemoveStatus("warhorn");
    Pose(dragoon, "special");
    for (Cell c : *stunned)
        StunAtTile(c.x, c.y, "EnemyUnit");
    Wait(0.6f);
}

// Only queues the stun. A cell off the board, an empty tile or an occupant with another tag adds
// nothing, so callers may pass cells unchecked.
void UnitAction::StunAtTile(int x, int y, const std::string& targetTag) {
    SceneObject* occupant = OccupantAt(GetBoard(), x, y);
    if (!occupant || !occupant->CompareTag(targetTag)) return;
    if (auto* unit = occupant->GetComponent<UnitScript>()) Status(*unit, "stun");
}

// The target must have an occupant. One without a PowerupScript is still walked onto, but nothing
// is used.
void UnitAction::PickUp(UnitScript& actor, TileScript& target) {
    auto* powerup = target.Occupant->GetComponent<PowerupScript>();
    const TileScript* home = beginningTile.Get();
    const Vec2 to = PositionOf(target);
    if (home && home->IsWater) {
        Pose(actor, actor.HasStatus("loaded") ? "cheer" : "idle");
        Hop(actor, to);
    } else if (UnitClassOf(actor.unitClass).move == MoveStyle::Hop) {
        Hop(actor, to);
    } else {
        Move(actor, to, 1.5f);
    }
    // Copied now because the powerup is used later, when the steps play; the sound and the final
    // pose are chosen from this copy.
    const std::string kind = powerup ? powerup->PowerupClass : std::string();
    if (powerup) Add(std::make_unique<ActUsePowerup>(*powerup, actor, GetBoard()));
    if (const std::string_view sound = PickupSound(kind); !sound.empty()) Sound(std::string(sound));
    // Recorded after the step that uses up the powerup, which stood on this same tile.
    UpdateBoard(actor);
    Wait(0.5f);
    // A unit that becomes a class entering loaded shows its loaded pose at once.
    const bool cheers =
        UnitClassOf(kind).startStatus == kLoaded || (actor.HasStatus("loaded") && kind == "levelup");
    // Chosen before the class has changed, so it is worked out from the powerup's kind rather than
    // read from the unit. LevelUp leaves statuses alone, which is why a loaded unit taking
    // "levelup" still cheers.
    Pose(actor, cheers ? "cheer" : "idle");
}

// No damage is dealt or forecast here: reaching the Queen is enough to end the game. The class
// only decides how the attacker gets there: vanishing, thrusting from where it stands, or
// charging.
void UnitAction::AttackQueen(UnitScript& actor, TileScript& target, UnitScript& queen) {
    const TileScript* home = beginningTile.Get();
    const Vec2 to = PositionOf(target);
    const Vec2 zoom{to.x, to.y + 0.4f};
    const UnitClass& kind = UnitClassOf(actor.unitClass);
    if (kind.entry == FightEntry::Poof) {
        Pose(actor, "");
        if (home) {
            Sound("Poof");
            Flash(0, PositionOf(*home), 0.4f);
        }
        Add(std::make_unique<ActZoomCamera>(zoom, scene()));
        Move(actor, to, 4);
        Sound("Poof");
        Flash(0, to, 0.4f);
        Pose(actor, "charge");
    } else if (kind.ranged == RangedAttack::Thrust) {
        // The pose depends on height: "special" when the attacker stands below her, "cheer" when
        // level or above. Thrust uses the same rule.
        Pose(actor, PositionOf(actor).y < PositionOf(queen).y ? "special" : "cheer");
        Add(std::make_unique<ActZoomCamera>(zoom, scene()));
        Wait(0.5f);
    } else {
        Pose(actor, "charge");
        Add(std::make_unique<ActZoomCamera>(zoom, scene()));
        Move(actor, to, 2);
    }
    // An attacker walking in from off the board pushes her away from where it came from.
    const Vec2 from = home ? PositionOf(*home) : PositionOf(actor);
    // Facing is off, so she slides back without turning round. Attacked from (0,0) on a tile at
    // (1,0), she ends at (1.5,0).
    Move(queen, DiePosition(from, to), 2, false);
    // Queued last so the loss comes after the attack has been seen.
    if (TurnCycle* gm = gameMaster.Get()) Add(std::make_unique<ActGameOver>(*gm));
}

// ---- Fights ----

void UnitAction::DoBattle() {
    // The target tile must be occupied. A defender without a UnitScript, a missing board or no
    // forecast leaves the list empty, and Begin then ends the action.
    UnitScript& attacker = *Actor;
    TileScript& target = *targetTile;
    auto* defender = target.Occupant->GetComponent<UnitScript>();
    SimpleBoard* board = GetBoard();
    if (!defender || !board) return;
    // The same call a forecast makes, so what the player was shown is what happens.
    const std::optional<BattleOutcome> outcome = ForecastFight(*board, attacker, target);
    if (!outcome) return;
    // Comes after the forecast, which has to see the attacker still loaded, and takes effect
    // before the first step plays.
    if (outcome->attackerUnloads) attacker.RemoveStatus("loaded");
    switch (outcome->kind) {
        case BattleKind::Shot:
            Shoot(attacker, *defender, *outcome);
            break;
        case BattleKind::Thrust:
            Thrust(attacker, *defender, *outcome);
            break;
        case BattleKind::Melee:
            // Replaces the whole list instead of appending to it, unlike the other two cases.
            acts = ResolveBattle2(attacker, *outcome);
            break;
    }
}

// Destroying comes last because the slide and the "dead" pose still need the unit. The one-second
// wait leaves the body in view.
void UnitAction::Fall(UnitScript& defender, bool slide, Vec2 attackerAt, Vec2 targetAt) {
    Add(std::make_unique<ActDie>(defender, GetBoard()));
    if (slide) Move(defender, DiePosition(attackerAt, targetAt), 2, false);
    Pose(defender, "dead");
    Wait(1);
    Add(std::make_unique<ActDestroy>(defender));
}

// After a shot or a thrust: the defender drops where it stands, or the blow plays out.
void UnitAction::FallOrRecover(UnitScript& defender, bool falls) {
    if (!falls) {
        Wait(0.5f);
        return;
    }
    Pose(defender, "dead");
    Add(std::make_unique<ActDie>(defender, GetBoard()));
    Wait(1);
    Add(std::make_unique<ActDestroy>(defender));
}

void UnitAction::Shoot(UnitScript& attacker, UnitScript& defender, const BattleOutcome& outcome) {
    const Vec2 a = PositionOf(attacker), d = PositionOf(defender);
    // Turning happens at once, before the first step plays, unlike the queued pose.
    attacker.FacePoint(d);
    Pose(attacker, "special");
    Sound("BowShoot");
    const Vec2 spark{d.x, d.y + 0.3f};
    Add(std::make_unique<ActShootMissile>(Vec2{a.x, a.y + 0.3f}, spark, engine()));
    // A glancing shot queues no damage at all. The missile flies either way, from 0.3 above the
    // attacker to 0.3 above the defender.
    if (!outcome.glancing) {
        Sound("BowHit");
        Add(std::make_unique<ActDamage>(defender, outcome.damageToDefender));
        Add(std::make_unique<ActFlash>(defender));
    } else if (UnitClassOf(defender.unitClass).dodges) {
        Pose(defender, "special");
        Sound("Ting");
        Flash(2, spark, 0.45f);
        // The dodge pose is held for as long as the spark lives, 0.45 seconds. A defender that
        // does not dodge needs no wait here, as FallOrRecover adds one.
        Wait(0.45f);
        Pose(defender, "idle");
    } else {
        Sound("Ting");
        Flash(2, spark, 0.45f);
    }
    FallOrRecover(defender, outcome.defenderFalls);
    Pose(attacker, "idle");
    // Queued after "idle" so that resting is the pose the attacker ends in.
    if (outcome.attackerRests) {
        Pose(attacker, "rest");
        Status(attacker, "rest");
    }
}

void UnitAction::Thrust(UnitScript& attacker, UnitScript& defender, const BattleOutcome& outcome) {
    const Vec2 a = PositionOf(attacker), d = PositionOf(defender);
    attacker.FacePoint(d);
    Sound("RegHit");
    Pose(attacker, a.y < d.y ? "special" : "cheer");
    Add(std::make_unique<ActDamage>(defender, outcome.damageToDefender));
    Add(std::make_unique<ActFlash>(defender));
    Wait(0.2f);
    FallOrRecover(defender, outcome.defenderFalls);
    Pose(attacker, "idle");
}

// Returns the melee as a list of its own and leaves acts as it was. Without a defender it returns
// an empty list before acts has been touched.
std::vector<std::unique_ptr<uAct>> UnitAction::ResolveBattle2(UnitScript& attacker,
                                                              const BattleOutcome& outcome) {
    TileScript* fought = targetTile.Get();
    SceneObject* occupant = fought ? fought->Occupant.Get() : nullptr;
    auto* found = occupant ? occupant->GetComponent<UnitScript>() : nullptr;
    if (!found) return {};
    TileScript& target = *fought;
    UnitScript& defender = *found;
    // Built in the runner's own list, then handed over: the list playing now is set aside meanwhile.
    std::vector<std::unique_ptr<uAct>> playing = std::move(acts);
    acts.clear();
    const FightEntry entry = UnitClassOf(attacker.unitClass).entry;
    // Taken before any step has moved anyone; the slide and the defender's turn below depend on
    // where the attacker started.
    const Vec2 attackerAt = PositionOf(attacker), targetAt = PositionOf(target),
               defenderAt = PositionOf(defender);
    const TileScript* home = beginningTile.Get();

    // Applied as the fight is built, and to one side at most, the defender first. A unit without
    // an AI is unaffected.
    if (outcome.defenderTurnsAggressive) {
        if (EnemyAI* ai = defender.myAI.Get()) ai->personality = Personality::Aggressive;
    } else if (outcome.attackerTurnsAggressive) {
        if (EnemyAI* ai = attacker.myAI.Get()) ai->personality = Personality::Aggressive;
    }

    float speed = 3;
    if (entry == FightEntry::Poof) {
        Pose(attacker, "");
        Flash(0, attackerAt, 0.4f);
        Sound("Poof");
        speed = 4;
    } else {
        Sound("Charge");
        Pose(attacker, "charge");
    }
    if (entry == FightEntry::Hop)
        Hop(attacker, targetAt);
    else if (entry == FightEntry::Swap)
        Add(std::make_unique<ActSwap>(attacker, defender));
    else
        Move(attacker, targetAt, speed);
    if (entry == FightEntry::Poof) {
        Pose(attacker, "charge");
        Flash(0, defenderAt, 0.4f);
        Sound("Poof");
        Wait(0.2f);
    }

    // A shield always rings the same sound; only an unshielded hit draws from the random
    // generator.
    if (defender.HasStatus("shield")) {
        Sound("SwordHit2");
    } else {
        Add(GetHitSound(attacker, defender));
    }
    Add(std::make_unique<ActDamage>(defender, outcome.damageToDefender));
    Add(std::make_unique<ActFlash>(defender));
    // Both blows are queued whatever the first one did, so a falling defender still hurts its
    // attacker.
    Add(std::make_unique<ActDamage>(attacker, outcome.damageToAttacker));
    if (outcome.attackerDrowns)
        Pose(attacker, "drown");
    else if (entry != FightEntry::Poof)
        Pose(attacker, "idle");

    // Only one of these endings is played, and a fall outranks the others. With Swap the defender
    // has already left the fought tile, so it drops where it is instead of sliding.
    if (outcome.defenderFalls) {
        Fall(defender, entry != FightEntry::Swap, attackerAt, targetAt);
    } else if (outcome.attackerThrownBack && home) {
        defender.FacePoint(attackerAt);
        Move(attacker, PositionOf(*home), 2.5f);
    } else if (outcome.defenderPushed) {
        SimpleBoard* board = GetBoard();
        // Counts on the forecast to give an end cell on the board whenever it says the defender is
        // pushed.
        const Cell to = *outcome.defenderEndCell;
        if (const TileScript* retreat = board ? board->Tiles[to.x][to.y].Get() : nullptr) {
            // The defender is recorded only after its move, so the board follows where it ended
            // up.
            Move(defender, PositionOf(*retreat), 2);
            if (outcome.defenderDrowns) Pose(defender, "drown");
            UpdateBoard(defender);
        }
    } else if (outcome.tradesPlaces) {
        UpdateBoard(defender);
    }

    if (outcome.attackerReturns && home) {
        Pose(attacker, "special");
        Move(attacker, PositionOf(*home), 2.5f);
        Pose(attacker, "idle");
    } else if (entry == FightEntry::Poof) {
        Pose(attacker, "idle");
    }
    // Runs for each ending, after the attacker's last move, whether it stayed, was thrown back or
    // returned home.
    UpdateBoard(attacker);

    std::vector<std::unique_ptr<uAct>> built = std::move(acts);
    acts = std::move(playing);
    return built;
}

// Never returns null: if the sound is missing, a plain step takes its place, so the caller can add
// the result unchecked.
std::unique_ptr<uAct> UnitAction::GetHitSound(UnitScript&, UnitScript&) {
    // The one chance in a fight: which of two blade sounds rings.
    const char* name = engine().random().IntInclusive(0, 1) == 0 ? "SwordHit" : "SwordHit2";
    if (auto step = SoundStep(name)) return step;
    return std::make_unique<uAct>();
}

// ---- Where units land ----

Vec2 UnitAction::DiePosition(Vec2 atkStart, Vec2 defPoint) {
    // Only the direction counts, not the distance. From (0,0) against (1,0.5) the result is
    // (1.5,0.75); from straight above or below, x does not change.
    return {defPoint.x + Sign(defPoint.x - atkStart.x) * 0.5f,
            defPoint.y + Sign(defPoint.y - atkStart.y) * 0.25f};
}

Vec2 UnitAction::DiePosition(const TileScript& atkTile, const TileScript& defTile) {
    return DiePosition(PositionOf(atkTile), PositionOf(defTile));
}

// Takes board coordinates, while the two variants below take world positions or tiles and convert.
// Null means no board or no cell to retreat to.
TileScript* UnitAction::ChooseRetreatTile(Vec2 start, Vec2 end) const {
    SimpleBoard* board = GetBoard();
    if (!board) return nullptr;
    const std::optional<Cell> c = RetreatCellNow(*board, start, end);
    return c ? board->Tiles[c->x][c->y].Get() : nullptr;
}

TileScript* UnitAction::ChooseRetreatTileFromScreenPos(Vec2 startPos, Vec2 endPos) const {
    return ChooseRetreatTile(WorldToBoard(startPos), WorldToBoard(endPos));
}

TileScript* UnitAction::ChooseRetreatTileFromTiles(const TileScript& initialTile,
                                                   const TileScript& battleTile) const {
    return ChooseRetreatTileFromScreenPos(PositionOf(initialTile), PositionOf(battleTile));
}

// Actor and the tiles are left out because Begin sets them for each action, and SoundEffects
// because Start fills it.
void UnitAction::Describe(ComponentType& type) {
    type.Field("gameMaster", &UnitAction::gameMaster)
        .Field("Board", &UnitAction::Board)
        .Field("FlashPrefabs", &UnitAction::FlashPrefabs);
}

}  // namespace vl
