/*
 * Tests a unit's own state: strength and experience, class, pose, facing, drawing order, overlays
 * and self-inflicted death. The strength tests use a bare UnitScript, while the others put a
 * template on the Sandbox board and step frames where time matters. Class, status and pose all
 * meet in the sprite sheet, so many checks compare the shown sprite with a numbered picture of
 * that sheet.
 */
#include <gtest/gtest.h>

#include "SandboxFixture.hpp"
#include "presentation/PowBannerScript.hpp"
#include "presentation/StatusUIScript.hpp"
#include "units/ActAddStatus.hpp"

namespace vl::test {
namespace {

// Strength rules need no scene.
TEST(UnitStrength, StaysWithinZeroAndMaxAndTheCapOfNine) {
    UnitScript u;
    // SetStr sets the maximum along with the strength, which is why the large heal below stops at
    // 3.
    u.SetStr(3);
    u.TakeDamage(5);
    EXPECT_EQ(u.Str, 0);
    u.Heal(10);
    EXPECT_EQ(u.Str, 3);

    u.SetStr(5);
    u.TakeDamage(2);
    // Strength is 3 of 5 here. The level-up raises the maximum to 7 and also fills strength up to
    // it, instead of giving 3 + 2 = 5.
    u.LevelUp(2);
    EXPECT_EQ(u.Str, 7);
    EXPECT_EQ(u.MaxStr, 7);

    u.SetStr(9);
    u.TakeDamage(4);
    u.LevelUp(1);  // at the cap a level-up only heals
    EXPECT_EQ(u.Str, 9);
    EXPECT_EQ(u.MaxStr, 9);
}

// The cases fit a price of three XP for a point of strength: 4 gains 3 and becomes 5 with 0 left,
// and 2 gains 1 + 1 + 4 = 6 and becomes 4. At 9 the XP reads -1, and later gains change nothing.
TEST(UnitStrength, ExperienceRaisesStrengthUntilTheCap) {
    struct Case {
        int str;
        std::vector<int> gains;
        int wantStr, wantMax, wantXP;
    };
    const Case cases[] = {
        {4, {3}, 5, 5, 0},       {8, {7}, 9, 9, -1},     // one point would do; the rest is dropped at the cap
        {8, {7, 100}, 9, 9, -1}, {8, {3, 3}, 9, 9, -1},  // lands exactly on the cap, then nothing more
        {7, {3, 3}, 9, 9, -1},   {9, {3}, 9, 9, -1},  // already at the cap: strength never passes its maximum
        {2, {1, 1, 4}, 4, 4, 0},
    };
    for (const Case& c : cases) {
        UnitScript u;
        // Strength and maximum start out equal, so a gained point has to show in both.
        u.SetStr(c.str);
        std::string trace = "from " + std::to_string(c.str);
        for (int gain : c.gains) {
            u.GainXP(gain);
            trace += " +" + std::to_string(gain);
        }
        SCOPED_TRACE(trace);
        EXPECT_EQ(u.Str, c.wantStr);
        EXPECT_EQ(u.MaxStr, c.wantMax);
        EXPECT_EQ(u.XP, c.wantXP);
    }
}

using UnitScriptTest = SandboxTest;

// One class change: the template gives the side, "asked" is the name passed in, and "stored" is
// the lower-case form the unit keeps. The sheet depends on class and side, and spriteIndex is the
// picture shown right after the change.
struct ClassCase {
    const char* templatePath;
    const char* asked;
    const char* stored;
    const char* sheet;
    std::vector<std::string> statuses;
    int spriteIndex;
};

TEST_F(UnitScriptTest, ClassTableChoosesSheetAndStartingStatusBySide) {
    const ClassCase cases[] = {
        {"Prefabs/Units/Civilian", "Knight", "knight", "Pieces/knightSheet", {}, 0},
        {"Prefabs/Enemies/Thug", "KNIGHT", "knight", "Pieces/knightSheet2", {}, 0},
        {"Prefabs/Units/Civilian", "dragoon", "dragoon", "Pieces/dragoonSheet", {"warhorn"}, 0},
        {"Prefabs/Enemies/Thug", "dragoon", "dragoon", "Pieces/dragoonSheet2", {}, 0},
        {"Prefabs/Units/Civilian", "inquisitor", "inquisitor", "Pieces/inquisitorSheet", {"loaded"}, 3},
        {"Prefabs/Enemies/Thug", "Behemoth", "behemoth", "Pieces/behemothSheet", {"permashield"}, 0},
        {"Prefabs/Enemies/Thug", "blackguard", "blackguard", "Pieces/knightSheet3", {}, 0},
    };
    int x = 0;
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(std::string(c.templatePath) + " " + c.asked);
        // Each case takes the next column of row 0. Seven cases fill columns 0 to 6, so an eighth
        // would need another row.
        UnitScript& u = Put(c.templatePath, x++, 0);
        u.ChangeClass(c.asked);
        EXPECT_EQ(u.unitClass, c.stored);
        ASSERT_NE(u.spriteSheet, nullptr);
        EXPECT_EQ(u.spriteSheet->path, c.sheet);
        EXPECT_EQ(u.Statuses, c.statuses);
        // The inquisitor expects picture 3 instead of 0 because it starts loaded, and being loaded
        // has its own picture.
        EXPECT_EQ(u.GetMyRenderer()->sprite, u.spriteSheet->At(c.spriteIndex));
    }
    // Checked once at the end, so it covers the log of the whole run of class changes.
    EXPECT_FALSE(LogHas(*engine, "Data error"));
}

TEST_F(UnitScriptTest, ClassChangeDropsStatusesAndPendingEffects) {
    UnitScript& u = Put("Prefabs/Units/Inquisitor", 3, 3);
    EXPECT_EQ(u.Statuses, std::vector<std::string>{"loaded"});
    u.SetStr(5);
    // Leaves 2 of 5, so a heal that survived the class change would be visible.
    u.TakeDamage(3);
    ActAddStatus(u, "rest").IsComplete();  // a camp rest pending
    ASSERT_TRUE(u.HasStatus("rest"));

    u.ChangeClass("ranger");
    EXPECT_TRUE(u.Statuses.empty());
    EXPECT_TRUE(u.turnEffects.empty());
    u.ResolveEffects();
    EXPECT_EQ(u.Str, 2);  // the heal went with the class
}

TEST_F(UnitScriptTest, UnknownClassesKeepTheirPicture) {
    UnitScript& u = Put("Prefabs/Units/Ranger", 3, 3);
    // Remembered before the changes, because a class without a sheet must leave both the sheet and
    // the shown picture as they were, though the new name is still stored.
    const Sprite* shown = u.GetMyRenderer()->sprite;
    for (const char* name : {"peasant", "wizard"}) {
        u.ChangeClass(name);
        EXPECT_EQ(u.unitClass, name);
        EXPECT_EQ(u.spriteSheet->path, "Pieces/rangerSheet");
        EXPECT_EQ(u.GetMyRenderer()->sprite, shown);
    }
}

TEST_F(UnitScriptTest, DrawingOrderFollowsHeightOnlyOnceTheUnitMoves) {
    UnitScript& u = Put("Prefabs/Units/Knight", 0, 0);  // y = 0
    const int boardOrder = Tile(0, 0).object().GetComponent<SpriteRenderer>()->sortingOrder;
    // Gives the unit the tile's order by hand. Two frames without movement must not overwrite it
    // with an order worked out from its height.
    u.ChangeSpriteOrderInLayer(boardOrder);
    Frames(2);
    EXPECT_EQ(u.GetMyRenderer()->sortingOrder, boardOrder);
    u.object().SetPosition({1, 0.25f, 0});
    Frames(1);
    // Both expected orders fit 6 - 4 * y: a height of 0.25 gives 5 and -1.5 gives 12, so a unit
    // lower on the screen gets the higher order.
    EXPECT_EQ(u.GetMyRenderer()->sortingOrder, 5);
    u.object().SetPosition({1, -1.5f, 0});
    Frames(1);
    EXPECT_EQ(u.GetMyRenderer()->sortingOrder, 12);
}

TEST_F(UnitScriptTest, FacingMirrorsTheUnitButNotItsBannerOrStatusRow) {
    UnitScript& u = Put("Prefabs/Units/Knight", 2, 2);
    const Vec3 at = u.object().Position();
    SceneObject& banner = u.object().GetComponentInChildren<PowBannerScript>()->object();
    SceneObject& status = u.object().GetComponentInChildren<StatusUIScript>()->object();
    // Uneven scales show that turning flips the sign of x but keeps the row's own sizes.
    status.SetLocalScale({0.5f, 0.8f, 1});

    u.FacePoint({at.x + 1, at.y});
    // An x scale of 1 faces left, so looking right mirrors the unit with -1. The banner and status
    // row get -1 as well, and the two signs cancel, which keeps them readable.
    EXPECT_EQ(u.object().LocalScale(), (Vec3{-1, 1, 1}));
    EXPECT_EQ(banner.LocalScale(), (Vec3{-1, 1, 0}));
    // Their world offset is the same whichever way the unit faces; mirrored with the unit, the
    // banner would land at x + 0.3.
    EXPECT_NEAR(banner.Position().x, at.x - 0.3f, 1e-5);
    EXPECT_NEAR(banner.Position().y, at.y + 0.7f, 1e-5);
    EXPECT_EQ(status.LocalScale(), (Vec3{-0.5f, 0.8f, 0}));
    EXPECT_NEAR(status.Position().x, at.x - 0.3f, 1e-5);
    EXPECT_NEAR(status.Position().y, at.y + 0.3f, 1e-5);

    u.FacePoint({at.x, at.y + 3});  // straight up or down: no change
    EXPECT_EQ(u.object().LocalScale(), (Vec3{-1, 1, 1}));

    u.FacePoint({at.x - 1, at.y});
    EXPECT_EQ(u.object().LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(banner.LocalScale(), (Vec3{1, 1, 0}));
    EXPECT_EQ(status.LocalScale(), (Vec3{0.5f, 0.8f, 0}));
}

TEST_F(UnitScriptTest, EmptyPoseHidesTheUnitAndAnyPoseShowsItAgain) {
    UnitScript& u = Put("Prefabs/Units/Knight", 2, 2);
    // Children 1 and 2 have renderers of their own, which must be hidden and shown together with
    // the unit's.
    auto extra = [&](std::size_t i) { return u.object().Child(i)->GetComponent<SpriteRenderer>(); };
    u.ChangePose("");
    EXPECT_FALSE(u.GetMyRenderer()->enabled);
    EXPECT_FALSE(extra(1)->enabled);
    EXPECT_FALSE(extra(2)->enabled);

    // Pose names are taken in any case and stored in lower case.
    u.ChangePose("IDLE");
    EXPECT_EQ(u.LastPose, "idle");
    EXPECT_TRUE(u.GetMyRenderer()->enabled);
    EXPECT_TRUE(extra(1)->enabled);
    EXPECT_TRUE(extra(2)->enabled);
    EXPECT_EQ(u.GetMyRenderer()->sprite, u.spriteSheet->At(0));

    u.ChangePose("dead");
    EXPECT_EQ(u.GetMyRenderer()->sprite, u.spriteSheet->At(4));
    u.ChangePose("wave");  // not a pose: the picture stays
    EXPECT_EQ(u.GetMyRenderer()->sprite, u.spriteSheet->At(4));
}

TEST_F(UnitScriptTest, OverlaysAreFoundAndSwitchedOffAtStart) {
    UnitScript& u = Put("Prefabs/Units/Duelist", 2, 2);
    ASSERT_EQ(u.OverlayEffects.count("Healing"), 1u);
    SceneObject& healing = *u.OverlayEffects["Healing"];
    EXPECT_FALSE(healing.ActiveSelf());
    u.SetEffect("Healing", true);
    EXPECT_TRUE(healing.ActiveSelf());
    u.SetEffect("NoSuchOverlay", true);  // a template fault, not a crash
}

TEST_F(UnitScriptTest, WhiteFlashLastsAboutASixthOfASecond) {
    UnitScript& u = Put("Prefabs/Units/Knight", 2, 2);
    u.FlashWhite();
    EXPECT_EQ(u.GetMyRenderer()->material, Material::White);
    // Eight frames last 0.133 s and ten last 0.167 s, so the flash has to end between those two
    // times.
    Frames(8);  // 0.133 s
    EXPECT_EQ(u.GetMyRenderer()->material, Material::White);
    Frames(2);
    EXPECT_EQ(u.GetMyRenderer()->material, Material::Default);
}

TEST_F(UnitScriptTest, SelfInflictedDeathKillsThenRemovesTheUnitASecondLater) {
    UnitScript& u = Put("Prefabs/Enemies/Thug", 2, 2);
    // The handle is taken while the unit is alive. It turns false once the object is destroyed,
    // whereas the reference u must not be used after that.
    ObjectRef o = u.objectRef();
    u.CommitSepuku(0.5f);
    // The delay of 0.5 s is 30 frames: after 29 the thug still has its strength of 3, and the next
    // frame kills it.
    Frames(29);
    EXPECT_EQ(u.Str, 3);
    Frames(1);
    EXPECT_EQ(u.Str, 0);
    EXPECT_EQ(u.LastPose, "dead");
    // The dead unit stays for about 60 more frames. Checking at 59 and 61 leaves a frame of slack
    // on either side.
    Frames(59);
    EXPECT_TRUE(o);
    Frames(2);
    EXPECT_FALSE(o);
    EXPECT_EQ(board->Tiles[2][2]->Occupant, nullptr);  // a destroyed occupant counts as none
}

}  // namespace
}  // namespace vl::test
