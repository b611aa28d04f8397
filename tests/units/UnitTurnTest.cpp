/*
 * Plays whole unit turns on the Sandbox board and checks what they leave behind: strength, cell,
 * statuses, pose, sounds and queued steps. A test typically places pieces, calls Begin on the
 * shared unit action to build a list of steps, then steps the engine until the action reports
 * completion. Several tests look at the list between those two stages, because some facts show
 * only there. Tables of cases drive the larger tests, and each case there calls SetUp for a fresh
 * board, so terrain and pieces must be laid after it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "SandboxFixture.hpp"
#include "ai/EnemyAI.hpp"
#include "platform/scene/Scene.hpp"
#include "units/ActMove.hpp"
#include "units/ActPose.hpp"
#include "units/ActWait.hpp"
#include "units/Forecast.hpp"
#include "units/GameAction.hpp"
#include "units/PowerupScript.hpp"

namespace vl::test {
namespace {

// A unit to place: its side, class, board point (off the board for one walking in), strength
// and the statuses it has beyond its class's own.
struct Piece {
    std::string tag, unitClass;
    int x, y;
    int str = 3;
    std::vector<std::string> statuses = {};
};

// How a unit stands once the whole action has played; no cell means it is gone.
struct After {
    // For a unit that is gone Check looks only at the missing cell and does not read str. Statuses
    // must match exactly and in order, an empty list meaning none, while an empty pose means the
    // pose is not checked.
    int str;
    std::optional<Cell> cell;
    std::vector<std::string> statuses = {};
    std::string pose = {};
};

// Terrain of one tile.
struct Ground {
    // Read the flags by position: {3, 3, true, false, true} is a walkable camp, and {4, 3, false,
    // true} is water that is not walkable.
    int x, y;
    bool walkable = true, water = false, camp = false;
};

class UnitTurnTest : public SandboxTest {
protected:
    UnitAction& Action() { return *gm->unitAction; }

    // Unlike Put, this fixes the tag, class and strength before the starts run, so start code sees
    // the final class. Str and MaxStr begin equal, so a test that wants a wounded unit must lower
    // Str afterwards.
    UnitScript& Place(const Piece& p) {
        const char* path = p.tag == "PlayerUnit" ? "Prefabs/Units/PlayerUnit"
                           : p.tag == "Queen"    ? "Prefabs/Units/Queen"
                                                 : "Prefabs/Units/EnemyUnit";
        Scene& scene = engine->scene();
        ObjectRef o =
            scene.Instantiate(*engine->resources().Template(path),
                              Vec3(BoardToWorld({float(p.x), float(p.y)})), scene.FindWithTag("ViriGroup"));
        // A tag such as NeutralUnit falls back to the enemy template, so the real tag has to be
        // set by hand.
        o->SetTag(p.tag);
        auto* unit = o->GetComponent<UnitScript>();
        unit->unitClass = p.unitClass;
        unit->Str = unit->MaxStr = p.str;
        scene.RunStarts();
        for (const std::string& s : p.statuses)
            unit->AddStatus(s);
        // A unit at x -1 exists in the world but has no tile until its move brings it in.
        if (IsCellOnBoard(p.x, p.y)) board->PlacePieceOnBoard(o);
        return *unit;
    }

    // Kind and level are set before the starts run. The returned reference turns false once the
    // powerup is destroyed, which is how a test sees that it was taken.
    ObjectRef PlacePowerup(int x, int y, const std::string& kind, int level) {
        Scene& scene = engine->scene();
        ObjectRef o = scene.Instantiate(*engine->resources().Template("Prefabs/Powerups/Powerup"),
                                        Vec3(BoardToWorld({float(x), float(y)})), scene.Find("Powerups"));
        auto* powerup = o->GetComponent<PowerupScript>();
        powerup->PowerupClass = kind;
        powerup->PowerupLevel = level;
        scene.RunStarts();
        board->PlacePieceOnBoard(o);
        return o;
    }

    void Lay(const std::vector<Ground>& ground) {
        for (const Ground& g : ground) {
            Tile(g.x, g.y).IsWalkable = g.walkable;
            Tile(g.x, g.y).IsWater = g.water;
            Tile(g.x, g.y).IsCamp = g.camp;
        }
    }

    // Plays the current action to its end; the number of frames it took, or -1 if it never ended.
    int PlayOut() {
        // Held as a Ref so that an action destroyed along the way reads as false and counts as
        // ended. Completion is tested before each step, so an action that is already complete
        // gives 0. The limit of 5000 frames is about 83 seconds of game time at 60 frames a
        // second.
        Ref<UnitAction> action = &Action();
        for (int frames = 0; frames < 5000; ++frames) {
            if (!action || action->IsComplete) return frames;
            Frames(1);
        }
        return -1;
    }

    int Act(UnitScript& unit, Cell target) {
        Action().Begin(unit, Tile(target.x, target.y));
        return PlayOut();
    }

    // The names of the sounds in the list just built.
    std::vector<std::string> QueuedSounds() {
        // Reads the queue and not what was heard, so it belongs between Begin and PlayOut. A sound
        // step with no source adds no name.
        std::vector<std::string> names;
        for (const auto& step : Action().acts)
            if (auto* sound = dynamic_cast<ActSoundEff*>(step.get()); sound && sound->audioSource)
                names.push_back(sound->audioSource->object().Name());
        return names;
    }

    // Takes a Ref because a fallen unit is destroyed, and the Ref then reads as false. A living
    // unit has its place checked twice, by its position in the world and by the board's record,
    // since a move has to update both.
    void Check(const Ref<UnitScript>& unit, const After& after, const std::string& who) {
        SCOPED_TRACE(who);
        if (!after.cell) {
            EXPECT_FALSE(unit) << "should have fallen";
            return;
        }
        ASSERT_TRUE(unit) << "should be alive";
        EXPECT_EQ(unit->Str, after.str);
        const Cell at = CellOfWorld(unit->object().Position().xy());
        EXPECT_EQ(at, *after.cell) << "stands on " << at.x << "," << at.y;
        EXPECT_EQ(board->TileFromPiece(unit->objectRef()), &Tile(after.cell->x, after.cell->y));
        EXPECT_EQ(unit->Statuses, after.statuses);
        if (!after.pose.empty()) {
            EXPECT_EQ(unit->LastPose, after.pose);
        }
    }
};

struct FightCase {
    const char* what;
    Piece attacker, defender;
    After attackerAfter, defenderAfter;
    std::vector<Ground> ground = {};
    std::vector<Piece> others = {};
};

// Shots in the table cost the shooter no strength: an arrow or a thrust takes 1 (3 to 2), a bolt
// takes 3 (5 to 2). Distance picks the kind of fight: a ranger or spearman next to its target
// fights hand to hand and from two tiles shoots or thrusts, while an inquisitor uses its bolt at
// one tile too.
TEST_F(UnitTurnTest, FightsComeOutByTheirRules) {
    // In the hand-to-hand rows the blow is the attacker's strength less 1, at least 1 and at most
    // the defender's strength, and the attacker loses as much without dropping below 1. 5 against
    // 3 strikes for 3, leaving 2 and a fallen defender; 3 against 5 strikes for 2, leaving 1 and
    // 3. A shield takes 1 off the blow but not off its cost: 3 against a shielded 5 leaves 1 and
    // 4. The crushing row and the assassin from off the board kill defenders that this sum would
    // leave standing.
    const FightCase cases[] = {
        {"a strong blow kills and costs the attacker the defender's strength",
         {"PlayerUnit", "knight", 2, 3, 5},
         {"EnemyUnit", "thug", 3, 3, 3},
         {2, Cell{3, 3}},
         {0, std::nullopt}},
        {"a weak blow pushes the defender straight back",
         {"PlayerUnit", "knight", 2, 3, 3},
         {"EnemyUnit", "thug", 3, 3, 5},
         {1, Cell{3, 3}},
         {3, Cell{4, 3}}},
        {"pushed along y",
         {"PlayerUnit", "knight", 3, 3, 3},
         {"EnemyUnit", "thug", 3, 2, 5},
         {1, Cell{3, 2}},
         {3, Cell{3, 1}}},
        {"a diagonal push; a ranger next to its target fights hand to hand",
         {"PlayerUnit", "ranger", 2, 2, 3},
         {"EnemyUnit", "thug", 3, 3, 5},
         {1, Cell{3, 3}},
         {3, Cell{4, 4}}},
        {"a blocked push goes to the side",
         {"PlayerUnit", "knight", 2, 3, 3},
         {"EnemyUnit", "thug", 3, 3, 5},
         {1, Cell{3, 3}},
         {3, Cell{4, 4}},
         {{4, 3, false}}},
        {"a cornered defender falls",
         {"PlayerUnit", "knight", 5, 6, 3},
         {"EnemyUnit", "thug", 6, 6, 5},
         {1, Cell{6, 6}},
         {0, std::nullopt}},
        {"a defender pushed onto water drowns there",
         {"PlayerUnit", "knight", 2, 3, 3},
         {"EnemyUnit", "thug", 3, 3, 5},
         {1, Cell{3, 3}},
         {3, Cell{4, 3}, {}, "drown"},
         {{4, 3, false, true}}},
        {"strength 1 strikes for 1 and takes nothing back",
         {"PlayerUnit", "knight", 2, 3, 1},
         {"EnemyUnit", "thug", 3, 3, 3},
         {1, Cell{3, 3}},
         {2, Cell{4, 3}}},
        {"a raised shield takes 1 off and throws the attacker back",
         {"EnemyUnit", "thug", 2, 3, 3},
         {"PlayerUnit", "knight", 3, 3, 5, {"shield"}},
         {1, Cell{2, 3}},
         {4, Cell{3, 3}, {"shield"}}},
        {"a behemoth's permanent shield: a blow of 0",
         {"PlayerUnit", "knight", 2, 3, 2},
         {"EnemyUnit", "behemoth", 3, 3, 1},
         {1, Cell{2, 3}},
         {1, Cell{3, 3}, {"permashield"}}},
        {"a shielded defender with nowhere to throw the attacker is crushed",
         {"EnemyUnit", "thug", -1, 3, 3},
         {"PlayerUnit", "knight", 0, 3, 5, {"shield"}},
         {1, Cell{0, 3}},
         {0, std::nullopt}},
        {"an assassin trades places with its victim",
         {"EnemyUnit", "assassin", 2, 3, 3},
         {"PlayerUnit", "knight", 3, 3, 5},
         {1, Cell{3, 3}},
         {3, Cell{2, 3}}},
        {"an assassin from off the board always kills",
         {"EnemyUnit", "assassin", -1, 3, 3},
         {"PlayerUnit", "knight", 0, 3, 9, {"shield"}},
         {1, Cell{0, 3}},
         {0, std::nullopt}},
        {"a duelist strikes and goes home; its victim stays",
         {"PlayerUnit", "duelist", 2, 3, 3},
         {"EnemyUnit", "thug", 3, 3, 5},
         {1, Cell{2, 3}},
         {3, Cell{3, 3}}},
        {"a duelist's kill",
         {"PlayerUnit", "duelist", 1, 1, 4},
         {"EnemyUnit", "thug", 3, 3, 2},
         {2, Cell{1, 1}},
         {0, std::nullopt}},
        {"a dragoon leaps into the fight",
         {"PlayerUnit", "dragoon", 1, 2, 4},
         {"EnemyUnit", "thug", 3, 3, 2},
         {2, Cell{3, 3}, {"warhorn"}},
         {0, std::nullopt}},
        {"a reaper vanishes and strikes",
         {"EnemyUnit", "reaper", 3, 5, 4},
         {"PlayerUnit", "knight", 3, 3, 2},
         {2, Cell{3, 3}, {}, "idle"},
         {0, std::nullopt}},
        {"a ranger two tiles off shoots for 1 and stays",
         {"PlayerUnit", "ranger", 1, 3, 3},
         {"EnemyUnit", "thug", 3, 3, 2},
         {3, Cell{1, 3}, {}, "idle"},
         {1, Cell{3, 3}}},
        {"a ranger's arrow kills",
         {"PlayerUnit", "ranger", 0, 0, 3},
         {"EnemyUnit", "thug", 6, 6, 1},
         {3, Cell{0, 0}},
         {0, std::nullopt}},
        {"shields do not stop arrows",
         {"EnemyUnit", "ranger", 3, 0, 3},
         {"PlayerUnit", "knight", 3, 6, 2, {"shield"}},
         {3, Cell{3, 0}},
         {1, Cell{3, 6}, {"shield"}}},
        {"arrows glance off a blackguard",
         {"PlayerUnit", "ranger", 1, 3, 3},
         {"EnemyUnit", "blackguard", 4, 3, 1},
         {3, Cell{1, 3}},
         {1, Cell{4, 3}}},
        {"arrows glance off an assassin",
         {"PlayerUnit", "ranger", 1, 3, 3},
         {"EnemyUnit", "assassin", 4, 3, 1},
         {3, Cell{1, 3}},
         {1, Cell{4, 3}, {}, "idle"}},
        {"a loaded inquisitor shoots for 3 and is spent",
         {"PlayerUnit", "inquisitor", 0, 3, 2},
         {"EnemyUnit", "thug", 5, 3, 5},
         {2, Cell{0, 3}, {}},
         {2, Cell{5, 3}}},
        {"a bolt at a karen does nothing but is spent all the same",
         {"PlayerUnit", "inquisitor", 0, 3, 2},
         {"EnemyUnit", "karen", 1, 3, 2},
         {2, Cell{0, 3}, {}},
         {2, Cell{1, 3}}},
        {"a shooter on a camp rests again",
         {"PlayerUnit", "ranger", 1, 3, 3},
         {"EnemyUnit", "thug", 4, 3, 3},
         {3, Cell{1, 3}, {"rest"}, "rest"},
         {2, Cell{4, 3}},
         {{1, 3, true, false, true}}},
        {"a spearman thrusts from two tiles",
         {"EnemyUnit", "spearman", 3, 5, 3},
         {"PlayerUnit", "knight", 3, 3, 3},
         {3, Cell{3, 5}, {}, "idle"},
         {2, Cell{3, 3}}},
        {"a spearman next to its target charges",
         {"EnemyUnit", "spearman", 3, 4, 3},
         {"PlayerUnit", "knight", 3, 3, 5},
         {1, Cell{3, 3}},
         {3, Cell{3, 2}}},
        {"a spearman walking in fights hand to hand",
         {"EnemyUnit", "spearman", -1, 3, 3},
         {"PlayerUnit", "knight", 0, 3, 5},
         {1, Cell{0, 3}},
         {3, Cell{1, 3}}},
        {"a blow struck on water leaves the attacker drowning there",
         {"PlayerUnit", "knight", 2, 3, 5},
         {"EnemyUnit", "thug", 3, 3, 2},
         {3, Cell{3, 3}, {}, "drown"},
         {0, std::nullopt},
         {{3, 3, true, true}}},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls SetUp once per test, not per case; calling it here keeps the terrain
        // and pieces of one case out of the next.
        SetUp();
        Lay(c.ground);
        for (const Piece& p : c.others)
            Place(p);
        // Refs and not plain references, since the fight may destroy a unit and Check has to be
        // able to ask.
        Ref<UnitScript> attacker = &Place(c.attacker);
        Ref<UnitScript> defender = &Place(c.defender);
        const Cell target{c.defender.x, c.defender.y};
        const TileScript* targetTile = board->Tiles[target.x][target.y].Get();
        ASSERT_NE(targetTile, nullptr);
        // Taken before Act, from the untouched position, since the fight alters the strengths and
        // cells it is worked out from.
        const std::optional<BattleOutcome> forecast = ForecastFight(*board, *attacker, *targetTile);
        ASSERT_TRUE(forecast);
        ASSERT_GE(Act(*attacker, target), 0) << "the fight never ended";
        Check(attacker, c.attackerAfter, "attacker");
        Check(defender, c.defenderAfter, "defender");
        // The forecast said what happened.
        EXPECT_EQ(forecast->attackerStrAfter, c.attackerAfter.str);
        // No cell in the expected outcome is the table's sign for a fall, and a fallen defender
        // has no end cell to compare.
        EXPECT_EQ(forecast->defenderFalls, !c.defenderAfter.cell);
        if (c.defenderAfter.cell) {
            EXPECT_EQ(forecast->defenderEndCell, c.defenderAfter.cell);
        }
    }
}

TEST_F(UnitTurnTest, ABlackguardInAFightTurnsAggressive) {
    // One blackguard is attacked and another attacks, each set to Guard after placing so that the
    // change must come from its fight. Both survive, which keeps the references valid: 2 against 5
    // strikes for 1 and leaves 4, and 5 against 2 leaves the attacker 3.
    UnitScript& knight = Place({"PlayerUnit", "knight", 2, 3, 2});
    UnitScript& blackguard = Place({"EnemyUnit", "blackguard", 3, 3, 5});
    blackguard.myAI->personality = Personality::Guard;
    Act(knight, {3, 3});
    EXPECT_EQ(blackguard.myAI->personality, Personality::Aggressive);
    UnitScript& other = Place({"EnemyUnit", "blackguard", 5, 5, 5});
    other.myAI->personality = Personality::Guard;
    Place({"PlayerUnit", "knight", 5, 6, 2});
    Act(other, {5, 6});
    EXPECT_EQ(other.myAI->personality, Personality::Aggressive);
}

TEST_F(UnitTurnTest, FightsSoundByKind) {
    UnitScript& ranger = Place({"PlayerUnit", "ranger", 1, 3});
    Place({"EnemyUnit", "thug", 4, 3, 5});
    Place({"EnemyUnit", "karen", 1, 6, 5});
    Action().Begin(ranger, Tile(4, 3));
    // The target decides the second sound: the thug gives BowHit, the karen Ting. The names are
    // read before PlayOut, while the list is as Begin left it.
    EXPECT_EQ(QueuedSounds(), (std::vector<std::string>{"BowShoot", "BowHit"}));
    PlayOut();
    Action().Begin(ranger, Tile(1, 6));
    EXPECT_EQ(QueuedSounds(), (std::vector<std::string>{"BowShoot", "Ting"}));
    PlayOut();
    UnitScript& knight = Place({"EnemyUnit", "knight", 0, 0, 3});
    Place({"PlayerUnit", "knight", 0, 1, 5, {"shield"}});
    Action().Begin(knight, Tile(0, 1));
    EXPECT_EQ(QueuedSounds(), (std::vector<std::string>{"Charge", "SwordHit2"}));
}

struct HoldCase {
    const char* what;
    Piece unit;
    std::vector<std::string> statusesAfter;
    std::string poseAfter;
    std::vector<Ground> ground = {};
};

// A hold is an action aimed at the unit's own tile. The ground matters as much as the class: the
// same civilian rests on a camp and only waits elsewhere, and water keeps a knight from raising
// its shield.
TEST_F(UnitTurnTest, HoldingUsesEachClassesAbility) {
    const HoldCase cases[] = {
        {"a knight raises its shield", {"PlayerUnit", "knight", 3, 3}, {"shield"}, "special"},
        {"a knight on a camp shields and rests",
         {"PlayerUnit", "knight", 3, 3},
         {"shield", "rest"},
         "special",
         {{3, 3, true, false, true}}},
        {"an unloaded inquisitor reloads by its next turn",
         {"PlayerUnit", "inquisitor", 3, 3, 3, {}},
         {},
         "rest"},
        {"a duelist rests anywhere", {"PlayerUnit", "duelist", 3, 3}, {"rest"}, "rest"},
        {"a civilian rests on a camp",
         {"PlayerUnit", "civilian", 3, 3},
         {"rest"},
         "rest",
         {{3, 3, true, false, true}}},
        {"a civilian off a camp just waits", {"PlayerUnit", "civilian", 3, 3}, {}, "idle"},
        {"the Queen never rests", {"Queen", "queen", 3, 3}, {}, "idle", {{3, 3, true, false, true}}},
        {"a dragoon with no enemy near keeps its horn", {"PlayerUnit", "dragoon", 3, 3}, {"warhorn"}, "idle"},
        {"in water a unit only waits", {"PlayerUnit", "knight", 3, 3}, {}, "idle", {{3, 3, true, true}}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Lay(c.ground);
        UnitScript& unit = Place(c.unit);
        // Placing gives an inquisitor its loaded status, and a loaded one would only wait, so the
        // status is removed to reach the reload.
        if (c.unit.unitClass == "inquisitor") unit.RemoveStatus("loaded");
        ASSERT_GE(Act(unit, {3, 3}), 0);
        EXPECT_EQ(unit.Statuses, c.statusesAfter);
        EXPECT_EQ(unit.LastPose, c.poseAfter);
        EXPECT_EQ(board->TileFromPiece(unit.objectRef()), &Tile(3, 3));
    }
    // Holding alone leaves the status list empty, as the table expects; loaded comes back once
    // ResolveEffects has run.
    SetUp();
    UnitScript& inquisitor = Place({"PlayerUnit", "inquisitor", 3, 3});
    inquisitor.RemoveStatus("loaded");
    Act(inquisitor, {3, 3});
    inquisitor.ResolveEffects();
    EXPECT_TRUE(inquisitor.HasStatus("loaded"));
}

TEST_F(UnitTurnTest, HoldsTakeTheirClosingWaitAndALoadedInquisitorNothingMore) {
    UnitScript& inquisitor = Place({"PlayerUnit", "inquisitor", 3, 3});
    Action().Begin(inquisitor, Tile(3, 3));
    ASSERT_EQ(Action().acts.size(), 1u);
    EXPECT_TRUE(dynamic_cast<ActWait*>(Action().acts[0].get()));
    Tile(1, 1).IsWater = true;
    UnitScript& wader = Place({"PlayerUnit", "knight", 1, 1});
    // The tile was made water before this call because the list is built here; the knight gets two
    // steps where the inquisitor got one.
    Action().Begin(wader, Tile(1, 1));
    EXPECT_EQ(Action().acts.size(), 2u);
}

TEST_F(UnitTurnTest, TheWarhornStunsEveryNeighbouringEnemyOnce) {
    // The thugs at (4, 4) and (3, 2) touch (3, 3), the one at (3, 5) is two tiles off, and the
    // knight at (2, 3) touches it but is on the dragoon's side.
    UnitScript& dragoon = Place({"PlayerUnit", "dragoon", 3, 3});
    Ref<UnitScript> diagonal = &Place({"EnemyUnit", "thug", 4, 4});
    Ref<UnitScript> beside = &Place({"EnemyUnit", "thug", 3, 2});
    Ref<UnitScript> far = &Place({"EnemyUnit", "thug", 3, 5});
    Ref<UnitScript> friendly = &Place({"PlayerUnit", "knight", 2, 3});
    Act(dragoon, {3, 3});
    EXPECT_FALSE(dragoon.HasStatus("warhorn"));
    EXPECT_TRUE(diagonal->HasStatus("stun"));
    EXPECT_TRUE(beside->HasStatus("stun"));
    EXPECT_FALSE(far->HasStatus("stun"));
    EXPECT_FALSE(friendly->HasStatus("stun"));
    // Clears the first stun; without this the last check could not tell an old stun from a new
    // one.
    diagonal->ResolveEffects();
    Act(dragoon, {3, 3});
    EXPECT_FALSE(diagonal->HasStatus("stun"));  // the horn is spent for the rest of the map
}

TEST_F(UnitTurnTest, MovesLandByTerrainAndClass) {
    Lay({{2, 2, true, true}, {4, 4, true, false, true}, {5, 1, true, false, true}});
    UnitScript& knight = Place({"PlayerUnit", "knight", 2, 3});
    Act(knight, {2, 2});
    EXPECT_EQ(knight.LastPose, "drown");
    EXPECT_EQ(board->TileFromPiece(knight.objectRef()), &Tile(2, 2));
    // Leaving water is always a hop.
    Action().Begin(knight, Tile(2, 1));
    // Step 0 is the short wait before the move, so the movement itself is step 1.
    EXPECT_TRUE(dynamic_cast<ActHop*>(Action().acts[1].get()));
    PlayOut();

    UnitScript& civilian = Place({"PlayerUnit", "civilian", 4, 3});
    Act(civilian, {4, 4});
    EXPECT_EQ(civilian.Statuses, (std::vector<std::string>{"rest"}));
    EXPECT_EQ(civilian.LastPose, "rest");

    UnitScript& queen = Place({"Queen", "queen", 5, 2});
    Act(queen, {5, 1});
    // Her tile is a camp, where the civilian came to rest, so the empty list shows that the Queen
    // is left out.
    EXPECT_TRUE(queen.Statuses.empty());

    UnitScript& reaper = Place({"EnemyUnit", "reaper", 0, 6});
    Action().Begin(reaper, Tile(0, 4));
    // For a reaper step 1 is a change of pose and not a walk; once the whole list has played it is
    // back in idle.
    auto* vanish = dynamic_cast<ActPose*>(Action().acts[1].get());
    ASSERT_TRUE(vanish);
    EXPECT_EQ(vanish->pose, "");
    PlayOut();
    EXPECT_EQ(reaper.LastPose, "idle");
    EXPECT_EQ(board->TileFromPiece(reaper.objectRef()), &Tile(0, 4));
}

// A dragoon leaps on dry ground too, over whatever stands between; the others walk.
TEST_F(UnitTurnTest, ADragoonHopsOverTheTilesBetween) {
    UnitScript& dragoon = Place({"PlayerUnit", "dragoon", 1, 1});
    Place({"PlayerUnit", "knight", 1, 2});
    Action().Begin(dragoon, Tile(2, 3));
    EXPECT_TRUE(dynamic_cast<ActHop*>(Action().acts[1].get()));
    PlayOut();
    EXPECT_EQ(board->TileFromPiece(dragoon.objectRef()), &Tile(2, 3));
    UnitScript& knight = Place({"PlayerUnit", "knight", 5, 5});
    Action().Begin(knight, Tile(5, 4));
    // The knight is the counterpart: one tile over dry ground, its step 1 is not a hop.
    EXPECT_FALSE(dynamic_cast<ActHop*>(Action().acts[1].get()));
    PlayOut();
}

TEST_F(UnitTurnTest, AFastQueenMovesAtSpeedThreeWithoutTheShortWait) {
    UnitScript& queen = Place({"Queen", "queen", 3, 3});
    // Has to be set before Begin, which picks the speed and leaves out the wait as it builds the
    // list. Without the wait the walk moves up from index 1 to index 0.
    queen.FastMove = true;
    Action().Begin(queen, Tile(3, 4));
    ASSERT_EQ(Action().acts.size(), 2u);  // the walk and the board update
    auto* move = dynamic_cast<ActMove*>(Action().acts[0].get());
    ASSERT_TRUE(move);
    EXPECT_EQ(move->speed, 3.0f);
}

TEST_F(UnitTurnTest, TheQueenTradesPlacesWithASoldierOnHerPath) {
    UnitScript& queen = Place({"Queen", "queen", 3, 3});
    UnitScript& knight = Place({"PlayerUnit", "knight", 3, 4});
    // The tile is taken, yet no fight follows between the Queen and her soldier; both live, so the
    // plain references stay valid.
    ASSERT_GE(Act(queen, {3, 4}), 0);
    EXPECT_EQ(board->TileFromPiece(queen.objectRef()), &Tile(3, 4));
    EXPECT_EQ(board->TileFromPiece(knight.objectRef()), &Tile(3, 3));
    EXPECT_EQ(CellOfWorld(knight.object().Position().xy()), (Cell{3, 3}));
}

// The Queen's fall is the step before the game-over step.
const ActMove* QueenFall(const UnitAction& action) {
    // The size is unsigned, so with fewer than two steps the subtraction would wrap around.
    // Callers get null for that case and also when the step is of another type.
    return action.acts.size() < 2 ? nullptr
                                  : dynamic_cast<const ActMove*>(action.acts[action.acts.size() - 2].get());
}

TEST_F(UnitTurnTest, AnEnemyOnTheQueensTileEndsTheMap) {
    // Cleared first so that finding it true later shows that Begin set it.
    gm->IsPaused = false;
    UnitScript& queen = Place({"Queen", "queen", 3, 3, 3});
    UnitScript& thug = Place({"EnemyUnit", "thug", 2, 3, 9});
    Action().Begin(thug, Tile(3, 3));
    EXPECT_TRUE(gm->IsPaused);  // at once, while the charge is still to play
    const ActMove* fall = QueenFall(Action());
    ASSERT_TRUE(fall);
    EXPECT_EQ(fall->unit.Get(), &queen);
    // Half a tile beyond her tile, away from the attacker.
    EXPECT_EQ(fall->dest, (BoardToWorld({3, 3}) + Vec2{0.5f, -0.25f}));
    EXPECT_EQ(queen.Str, 3);
    // The pause does not hold up the action: its steps still play to the end.
    EXPECT_GE(PlayOut(), 0);
}

TEST_F(UnitTurnTest, AnEnemyWalkingInOntoTheQueenPushesHerAwayFromWhereItCame) {
    Place({"Queen", "queen", 0, 3});
    // The thug has no tile, so the direction has to come from where it stands in the world. Her
    // tile at (1.5, 0.75) plus half a tile further on, (0.5, -0.25), gives (2.0, 0.5).
    UnitScript& thug = Place({"EnemyUnit", "thug", -1, 3});
    Action().Begin(thug, Tile(0, 3));
    const ActMove* fall = QueenFall(Action());
    ASSERT_TRUE(fall);
    // From world (1, 1) onto her tile at (1.5, 0.75).
    EXPECT_EQ(fall->dest, (Vec2{2.0f, 0.5f}));
}

// The taker starts with Str equal to MaxStr. An empty sound means that no named sound may be
// queued at all.
struct PowerupCase {
    const char* kind;
    int level;
    Piece taker;
    std::string classAfter;
    int strAfter, maxStrAfter;
    std::vector<std::string> statusesAfter;
    std::string poseAfter;
    std::string sound;
};

TEST_F(UnitTurnTest, EachPowerupDoesItsWork) {
    // A levelup raises both strengths: 5 becomes 6 at level 1, while 9 stays 9 even at level 2. A
    // change of class keeps the strength but swaps the statuses: the civilian turned dragoon gains
    // warhorn, the inquisitor turned ranger loses loaded. A heal at full strength changes nothing.
    const PowerupCase cases[] = {
        {"knight", 1, {"PlayerUnit", "civilian", 2, 2, 4}, "knight", 4, 4, {}, "idle", "SwordGet"},
        {"duelist", 1, {"PlayerUnit", "civilian", 2, 2, 4}, "duelist", 4, 4, {}, "idle", "SwordGet"},
        {"ranger", 1, {"PlayerUnit", "inquisitor", 2, 2, 4}, "ranger", 4, 4, {}, "idle", "BowGet"},
        {"inquisitor",
         1,
         {"PlayerUnit", "civilian", 2, 2, 4},
         "inquisitor",
         4,
         4,
         {"loaded"},
         "cheer",
         "BowGet"},
        {"dragoon", 1, {"PlayerUnit", "civilian", 2, 2, 4}, "dragoon", 4, 4, {"warhorn"}, "idle", "HorseGet"},
        {"berserker", 1, {"PlayerUnit", "knight", 2, 2, 4}, "berserker", 4, 4, {}, "idle", ""},
        {"civilian", 1, {"PlayerUnit", "knight", 2, 2, 4}, "civilian", 4, 4, {}, "idle", ""},
        {"heal", 1, {"PlayerUnit", "knight", 2, 2, 5}, "knight", 5, 5, {}, "idle", ""},
        {"levelup", 1, {"PlayerUnit", "knight", 2, 2, 5}, "knight", 6, 6, {}, "idle", "LevelUp"},
        {"levelup", 2, {"PlayerUnit", "knight", 2, 2, 9}, "knight", 9, 9, {}, "idle", "LevelUp"},
        {"levelup",
         1,
         {"PlayerUnit", "inquisitor", 2, 2, 3},
         "inquisitor",
         4,
         4,
         {"loaded"},
         "cheer",
         "LevelUp"},
        {"night", 1, {"PlayerUnit", "knight", 2, 2, 4}, "knight", 4, 4, {}, "idle", ""},
    };
    for (const PowerupCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " for a " + c.taker.unitClass);
        SetUp();
        UnitScript& unit = Place(c.taker);
        ObjectRef powerup = PlacePowerup(3, 2, c.kind, c.level);
        Action().Begin(unit, Tile(3, 2));
        const std::vector<std::string> sounds = QueuedSounds();
        EXPECT_EQ(sounds, c.sound.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sound});
        ASSERT_GE(PlayOut(), 0);
        EXPECT_EQ(unit.unitClass, c.classAfter);
        EXPECT_EQ(unit.Str, c.strAfter);
        EXPECT_EQ(unit.MaxStr, c.maxStrAfter);
        EXPECT_EQ(unit.Statuses, c.statusesAfter);
        EXPECT_EQ(unit.LastPose, c.poseAfter);
        // The reference reads false because the powerup is destroyed when taken, and the tile must
        // then record the taker as its occupant.
        EXPECT_FALSE(powerup);
        EXPECT_EQ(Tile(3, 2).Occupant, unit.objectRef());
    }
}

TEST_F(UnitTurnTest, AHealRestoresUpToTheMaximumAndALevelUpFlashes) {
    UnitScript& unit = Place({"PlayerUnit", "knight", 2, 2, 5});
    // Wounded by hand so that there is room to heal: level 1 takes 2 to 3, not all the way to the
    // maximum of 5.
    unit.Str = 2;
    PlacePowerup(3, 2, "heal", 1);
    Act(unit, {3, 2});
    EXPECT_EQ(unit.Str, 3);

    PlacePowerup(4, 2, "LevelUp", 1);  // kinds are read in any case
    Action().Begin(unit, Tile(4, 2));
    bool flashed = false;
    // Stepped frame by frame because the flash exists for only part of the time, so a single look
    // at the end could miss it. The limit of 200 stops the loop if the action never completes.
    for (int i = 0; i < 200 && !Action().IsComplete; ++i) {
        Frames(1);
        flashed = flashed || engine->scene().Find("LevelUpFlash");
    }
    EXPECT_TRUE(flashed);
    EXPECT_EQ(unit.MaxStr, 6);
    // 40 frames at 60 a second are about 0.67 seconds, just past the life of the flash.
    Frames(40);
    EXPECT_FALSE(engine->scene().Find("LevelUpFlash"));  // gone after 0.6 seconds
}

// Three actors by eight targets make 24 pairs, less the Queen onto a Queen. Completion alone is
// checked: even a pair that makes little sense as a move must finish and not leave the game
// waiting.
TEST_F(UnitTurnTest, EveryBeginEndsWithItsRunnerComplete) {
    const char* actors[] = {"PlayerUnit", "EnemyUnit", "Queen"};
    const char* targets[] = {"empty",       "self",  "PlayerUnit", "EnemyUnit",
                             "NeutralUnit", "Queen", "Doodad",     "Powerup"};
    for (const char* actorTag : actors)
        for (const char* what : targets) {
            SCOPED_TRACE(std::string(actorTag) + " onto " + what);
            SetUp();
            UnitScript& actor =
                Place({actorTag, std::string(actorTag) == "Queen" ? "queen" : "knight", 3, 3});
            const std::string target = what;
            Cell at{3, 4};
            if (target == "self") {
                at = {3, 3};
            } else if (target == "Doodad") {
                ObjectRef rock = engine->scene().Instantiate(
                    *engine->resources().Template("Prefabs/Doodads/Rock"), Vec3(BoardToWorld({3, 4})));
                board->PlacePieceOnBoard(rock);
            } else if (target == "Powerup") {
                PlacePowerup(3, 4, "heal", 1);
            } else if (target != "empty") {
                if (target == "Queen" && std::string(actorTag) == "Queen") continue;
                Place({target, target == "Queen" ? "queen" : "thug", 3, 4});
            }
            // A Ref, so that an action destroyed in mid-turn ends the loop below, just as in
            // PlayOut.
            Ref<UnitAction> action = &Action();
            action->Begin(actor, Tile(at.x, at.y));
            int frames = 0;
            while (action && !action->IsComplete && frames < 5000) {
                Frames(1);
                ++frames;
            }
            EXPECT_LT(frames, 5000);
        }
}

TEST_F(UnitTurnTest, AHealingSparklePlaysTheHealSound) {
    // Fills the list without Begin, so no unit or target tile is involved; its steps are done
    // after two frames.
    Action().MakeHealingSparkle({0, 0});
    EXPECT_EQ(QueuedSounds(), (std::vector<std::string>{"Heal"}));
    EXPECT_FALSE(Action().IsComplete);
    EXPECT_EQ(PlayOut(), 2);
}

TEST_F(UnitTurnTest, DiePositionLiesHalfATileBeyondTheDefender) {
    // The offset follows the sign of each difference and not its size: (0, 0) to (1, 1) adds 0.5
    // and 0.25, giving (1.5, 1.25), while (2, 1) to (1, 1) takes 0.5 off x and leaves y alone,
    // giving (0.5, 1).
    EXPECT_EQ(UnitAction::DiePosition(Vec2{0, 0}, Vec2{1, 1}), (Vec2{1.5f, 1.25f}));
    EXPECT_EQ(UnitAction::DiePosition(Vec2{2, 1}, Vec2{1, 1}), (Vec2{0.5f, 1}));
    EXPECT_EQ(UnitAction::DiePosition(Tile(2, 3), Tile(3, 3)), (BoardToWorld({3, 3}) + Vec2{0.5f, -0.25f}));
}

TEST_F(UnitTurnTest, RetreatTilesFromTilesAndWorldPointsAgree) {
    Place({"EnemyUnit", "thug", 4, 4});
    // Straight behind the defender is (4, 4), taken by the thug, so the retreat goes to the
    // neighbouring (4, 3).
    EXPECT_EQ(Action().ChooseRetreatTileFromTiles(Tile(2, 2), Tile(3, 3)), &Tile(4, 3));
    // A push from (3, 3) onto (3, 2) carries on to (3, 1), here worked out from world points
    // alone.
    EXPECT_EQ(Action().ChooseRetreatTileFromScreenPos(BoardToWorld({3, 3}), BoardToWorld({3, 2})),
              &Tile(3, 1));
    // Pushed from (5, 6), a unit in the corner at (6, 6) has nowhere on the board to go, so the
    // answer is null; in the fight table such a defender falls.
    EXPECT_EQ(Action().ChooseRetreatTile({5, 6}, {6, 6}), nullptr);
}

TEST_F(UnitTurnTest, AnAmbushDropsThugsOntoDistinctFreeTilesAndTheMapWaits) {
    // Numbering tiles as x times the board size plus y, only 0 to 9 stay walkable. The later
    // counts rest on these ten: three thugs first, then seven.
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            Tile(x, y).IsWalkable = x * kBoardSize + y < 10;
    GameAction& ambush = *gm->gameAction;
    ambush.Begin(nullptr, nullptr, "Ambush1", 3);
    EXPECT_EQ(ambush.acts.size(), 3u);
    EXPECT_FALSE(ambush.IsComplete);
    // While the thugs are still dropping, gm must not count as idle.
    EXPECT_FALSE(gm->IsIdle());
    for (int i = 0; i < 1000 && !ambush.IsComplete; ++i)
        Frames(1);
    ASSERT_EQ(gm->EnemyUnits.size(), 3u);
    std::vector<TileScript*> landed;
    for (const auto& enemy : gm->EnemyUnits) {
        TileScript* t = board->TileFromPiece(enemy->objectRef());
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->IsWalkable);
        // No earlier entry for this tile means that no two thugs have landed on it.
        EXPECT_EQ(std::count(landed.begin(), landed.end(), t), 0);
        landed.push_back(t);
        EXPECT_EQ(enemy->object().Name(), "ThugTest");
    }
    // More enemies than free tiles: the ambush fills what is left.
    ambush.Begin(nullptr, nullptr, "Ambush1", 20);
    // Twenty are asked for, but 10 - 3 = 7 tiles are free, so only seven steps are made.
    EXPECT_EQ(ambush.acts.size(), 7u);
    for (int i = 0; i < 5000 && !ambush.IsComplete; ++i)
        Frames(1);
    EXPECT_TRUE(board->EmptyTiles().empty());
    // With no free tile left the ambush is already complete when Begin returns, so nothing waits
    // on it.
    ambush.Begin(nullptr, nullptr, "Ambush1", 2);
    EXPECT_TRUE(ambush.IsComplete);
    ambush.Begin(nullptr, nullptr, "Flood", 2);  // a type it does not know
    EXPECT_TRUE(ambush.IsComplete);
}

}  // namespace
}  // namespace vl::test
