/*
 * Pins down the table of unit classes: which classes have each trait, which pickup sound and
 * soldier number belong to a name, and what a name outside the table gets. The trait test filters
 * the rows of UnitClasses() with one predicate per trait, while the other tests look single rows
 * up by name through UnitClassOf.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "rules/UnitClasses.hpp"

namespace vl {
namespace {

// The classes whose row has a trait, in table order.
std::vector<std::string> ClassesWith(const std::function<bool(const UnitClass&)>& has) {
    std::vector<std::string> names;
    for (const UnitClass& row : UnitClasses())
        if (has(row)) names.emplace_back(row.name);
    return names;
}

using Names = std::vector<std::string>;

// Each trait that the rules and the pieces ask of the table, with the classes that have it.
TEST(UnitClassesTest, EachTraitBelongsToItsClasses) {
    struct Case {
        const char* trait;
        std::function<bool(const UnitClass&)> has;
        Names classes;
    };
    // Each list is complete, so giving a trait to another class means extending its list here as
    // well.
    const Case cases[] = {
        {"hops", [](const UnitClass& c) { return c.move == MoveStyle::Hop; }, {"dragoon"}},
        {"poofs", [](const UnitClass& c) { return c.entry == FightEntry::Poof; }, {"reaper"}},
        {"swaps", [](const UnitClass& c) { return c.entry == FightEntry::Swap; }, {"assassin"}},
        {"thrusts", [](const UnitClass& c) { return c.ranged == RangedAttack::Thrust; }, {"spearman"}},
        {"shields", [](const UnitClass& c) { return c.hold == HoldAbility::Shield; }, {"knight"}},
        {"reloads", [](const UnitClass& c) { return c.hold == HoldAbility::Reload; }, {"inquisitor"}},
        {"warhorn", [](const UnitClass& c) { return c.hold == HoldAbility::Warhorn; }, {"dragoon"}},
        {"rests when holding", [](const UnitClass& c) { return c.hold == HoldAbility::Rest; }, {"duelist"}},
        {"never rests", [](const UnitClass& c) { return !c.rests; }, {"queen"}},
        {"dodges", [](const UnitClass& c) { return c.dodges; }, {"assassin"}},
        {"mounted", [](const UnitClass& c) { return c.mounted; }, {"dragoon"}},
        {"spared", [](const UnitClass& c) { return c.sparedByMassKills; }, {"karen"}},
        {"stands in another picture",
         [](const UnitClass& c) { return c.standingFrame != 0; },
         {"inquisitor"}},
        {"from a powerup",
         [](const UnitClass& c) { return c.fromPowerup; },
         {"civilian", "knight", "ranger", "dragoon", "duelist", "inquisitor", "berserker"}},
    };
    // The names come out in table order, and the comparison respects it. This matters for the
    // powerup trait, the one with several classes: moving one of its rows past another fails here.
    for (const Case& c : cases)
        EXPECT_EQ(ClassesWith(c.has), c.classes) << c.trait;
}

TEST(UnitClassesTest, PickupSoundsAndTheAdventuresSoldiersFollowTheTable) {
    struct Row {
        const char* name;
        const char* pickupSound;
        int soldier;  // the generator's template
    };
    // A soldier number of -1 means the class has no template, while 0 is a real one, the knight's,
    // so a caller has to test for a negative number. The civilian comes from a powerup and still
    // has neither sound nor template: neither follows from fromPowerup.
    const Row rows[] = {
        {"knight", "SwordGet", 0},  {"ranger", "BowGet", 1},     {"dragoon", "HorseGet", 2},
        {"duelist", "SwordGet", 3}, {"inquisitor", "BowGet", 4}, {"civilian", "", -1},
        {"thug", "", -1},           {"Knight", "", -1},  // names are exact
    };
    for (const Row& r : rows) {
        EXPECT_EQ(UnitClassOf(r.name).pickupSound, r.pickupSound) << r.name;
        EXPECT_EQ(AdventureSoldierIndex(r.name), r.soldier) << r.name;
    }
}

// A class the table does not know (an old save, a scene's own kind) still plays: it walks,
// charges, holds nothing and rests on camps.
TEST(UnitClassesTest, AnUnknownClassIsAPlainWalker) {
    // The lookup answers an unknown name with a usable row, so its fields can be read without
    // checking first that the class exists.
    const UnitClass& unknown = UnitClassOf("peasant");
    EXPECT_EQ(unknown.move, MoveStyle::Walk);
    EXPECT_EQ(unknown.entry, FightEntry::Charge);
    EXPECT_EQ(unknown.hold, HoldAbility::None);
    EXPECT_TRUE(unknown.rests);
    EXPECT_FALSE(unknown.fromPowerup);
    // Frame 0 is the ordinary picture; the trait test counts any other value as standing in
    // another one.
    EXPECT_EQ(unknown.standingFrame, 0);
}

}  // namespace
}  // namespace vl
