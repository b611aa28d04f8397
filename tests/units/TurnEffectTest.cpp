/*
 * Covers effects that are put on a unit now and resolved at its next turn start. ActAddStatus adds
 * the effect, its status usually shows at once, and ResolveEffects, called directly or through the
 * game master for currentUnit, carries it out and takes it off.
 */
#include <gtest/gtest.h>

#include "SandboxFixture.hpp"
#include "units/ActAddStatus.hpp"

namespace vl::test {
namespace {

using TurnEffectTest = SandboxTest;

TEST_F(TurnEffectTest, ShieldAndRestShowAtOnceAndLiftAtTheNextTurnStart) {
    UnitScript& knight = Put("Prefabs/Units/Knight", 3, 3);
    knight.SetStr(5);
    knight.TakeDamage(3);
    ActAddStatus(knight, "shield").IsComplete();
    ActAddStatus(knight, "rest").IsComplete();
    EXPECT_EQ(knight.Statuses, (std::vector<std::string>{"shield", "rest"}));
    // Rest was added last, yet the shield's picture 5 stays.
    EXPECT_EQ(knight.GetMyRenderer()->sprite, knight.spriteSheet->At(5));
    EXPECT_TRUE(knight.OverlayEffects["Healing"]->ActiveSelf());

    gm->currentUnit = &knight;
    EXPECT_EQ(gm->ResolveStatusesOnCurrentUnit(), "");
    // Strength was 5 - 3 = 2, and the rest gives back 2.
    EXPECT_EQ(knight.Str, 4);
    EXPECT_TRUE(knight.Statuses.empty());
    EXPECT_EQ(knight.LastPose, "idle");
    EXPECT_FALSE(knight.OverlayEffects["Healing"]->ActiveSelf());
    EXPECT_TRUE(knight.turnEffects.empty());
}

TEST_F(TurnEffectTest, RestingAtFullStrengthStaysAtMax) {
    UnitScript& u = Put("Prefabs/Units/Duelist", 3, 3);
    ActAddStatus(u, "rest").IsComplete();
    u.ResolveEffects();
    EXPECT_EQ(u.Str, u.MaxStr);
}

TEST_F(TurnEffectTest, ADoubleStunCostsOneTurn) {
    UnitScript& u = Put("Prefabs/Enemies/Thug", 3, 3);
    ActAddStatus(u, "stun").IsComplete();
    ActAddStatus(u, "stun").IsComplete();
    EXPECT_EQ(u.Statuses, std::vector<std::string>{"stun"});
    // The status is listed once although two effects wait. Both are resolved by the first call
    // below, so the second call finds no stun left.
    EXPECT_EQ(u.turnEffects.size(), 2u);

    gm->currentUnit = &u;
    EXPECT_EQ(gm->ResolveStatusesOnCurrentUnit(), "stunned");
    EXPECT_EQ(gm->ResolveStatusesOnCurrentUnit(), "");
}

TEST_F(TurnEffectTest, AClassChangeLosesAPendingHeal) {
    UnitScript& u = Put("Prefabs/Units/Knight", 3, 3);
    u.SetStr(6);
    u.TakeDamage(4);
    ActAddStatus(u, "rest").IsComplete();
    u.ChangeClass("duelist");
    gm->currentUnit = &u;
    gm->ResolveStatusesOnCurrentUnit();
    // Still 6 - 4 = 2; a surviving rest would have raised it to 4.
    EXPECT_EQ(u.Str, 2);
}

TEST_F(TurnEffectTest, ReloadArrivesAtTheNextTurnStart) {
    UnitScript& u = Put("Prefabs/Units/Inquisitor", 3, 3);
    u.RemoveStatus("loaded");  // the shot used it
    ActAddStatus(u, "load").IsComplete();
    // Unlike shield, rest and stun, a load shows no "loaded" status until it resolves.
    EXPECT_FALSE(u.HasStatus("loaded"));
    u.ResolveEffects();
    EXPECT_TRUE(u.HasStatus("loaded"));
    EXPECT_EQ(u.GetMyRenderer()->sprite, u.spriteSheet->At(3));
}

TEST_F(TurnEffectTest, UnknownEffectNamesAreLoggedAndIgnored) {
    UnitScript& u = Put("Prefabs/Units/Knight", 3, 3);
    // An unknown name must still complete, or an action waiting for this step would never move on.
    EXPECT_TRUE(ActAddStatus(u, "heal").IsComplete());
    EXPECT_TRUE(LogHas(*engine, "No effect called heal."));
    EXPECT_TRUE(u.Statuses.empty());
    EXPECT_TRUE(u.turnEffects.empty());
}

TEST_F(TurnEffectTest, EffectsAddedWhileResolvingWaitForTheNextTurn) {
    UnitScript& u = Put("Prefabs/Units/Knight", 3, 3);
    // Adds a new effect from inside Resolve, while the unit is working through its effects.
    struct Requeue : TurnEffect {
        using TurnEffect::TurnEffect;
        void Resolve() override { unit->AddTurnEffect(std::make_unique<EffStunned>(*unit)); }
    };
    u.AddTurnEffect(std::make_unique<Requeue>(u));
    u.ResolveEffects();
    // The added stun must be neither resolved in the same pass nor lost when the pass clears the
    // old effects.
    EXPECT_EQ(u.turnEffects.size(), 1u);
    EXPECT_TRUE(u.HasStatus("stun"));
}

}  // namespace
}  // namespace vl::test
