/*
 * Checks the zooming camera and the overlays that hang on a unit: strength banner, status icon and
 * ground bar. The camera tests run on an engine holding one camera object, while the overlay tests
 * put units on the sandbox board. For the picture tests the helpers Banner and Icons swap in
 * numbered sprites, and the draw order and overlap tests keep the pictures of the prefabs and
 * search the built draw list for them. Overlays are read after at least one stepped frame, since a
 * change to a unit shows there on the next update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/draw/Animator.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "presentation/CameraScript.hpp"
#include "presentation/HealthBarScript.hpp"
#include "presentation/PowBannerScript.hpp"
#include "presentation/StatusUIScript.hpp"
#include "units/ActMove.hpp"
#include "units/SandboxFixture.hpp"

namespace vl::test {
namespace {

// Length of one step in seconds; the glide checks multiply by it, so the expected positions move
// along if it changes.
constexpr float kFrame = 1.0f / 60;

class CameraScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = MakeEngine();
        ObjectRef o = engine->scene().CreateObject("Main Camera");
        o->SetTag("MainCamera");
        // This place and the normal size set below are what ResetZoom is later expected to bring
        // back: (3, 0, -10) and 2.1.
        o->SetPosition({3, 0, -10});
        camera = &o->AddComponent<Camera>();
        camera->orthographicSize = CameraScript::kNormalSize;
        script = &o->AddComponent<CameraScript>();
        // One frame passes before any test asks for a zoom, so the first step inside a test is the
        // first of its glide.
        engine->Step(kFrame);
    }
    Vec3 At() const { return camera->object().Position(); }

    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    CameraScript* script = nullptr;
};

TEST_F(CameraScriptTest, GlidesInAFixedShareOfTheWayEachFrameAndLandsExactly) {
    script->ZoomTo({1, 1}, 1.4f);
    EXPECT_EQ(script->ZoomToPoint(), (Vec3{1, 1, -10}));  // keeps its own depth
    engine->Step(kFrame);
    // Share of the way covered in one frame at speed 7: 7 / 60 is about 0.117, so x goes from 3 to
    // about 2.767 and the size from 2.1 to about 2.018.
    const float t = 7 * kFrame;
    EXPECT_NEAR(At().x, 3 + (1 - 3) * t, 1e-5);
    EXPECT_NEAR(camera->orthographicSize, 2.1f + (1.4f - 2.1f) * t, 1e-5);
    // Moving by a share of what is left only shrinks the distance, so the exact comparisons below
    // hold only if the script sets the target itself once it is close.
    RunFrames(*engine, 120);
    EXPECT_FALSE(script->ZoomingIn());
    EXPECT_EQ(At(), (Vec3{1, 1, -10}));
    EXPECT_EQ(camera->orthographicSize, 1.4f);

    script->ResetZoom();
    RunFrames(*engine, 120);
    EXPECT_FALSE(script->ZoomingOut());
    EXPECT_EQ(At(), (Vec3{3, 0, -10}));
    EXPECT_EQ(camera->orthographicSize, 2.1f);
}

TEST_F(CameraScriptTest, ASpeedGivenWithAZoomStaysForLaterZooms) {
    script->ZoomToWithSpeed({2, 0}, 0.6f, 0.5f);
    engine->Step(kFrame);
    script->ZoomTo({1, 0}, 1.4f);
    // Read after the new request but before the step, because the share is taken of the way left
    // at that moment. The first step left x at about 2.992, so the second should cover 0.5 / 60 of
    // the remaining 1.992.
    const float x = At().x;
    engine->Step(kFrame);
    EXPECT_NEAR(At().x, x + (1 - x) * 0.5f * kFrame, 1e-5);
    EXPECT_EQ(script->ZoomSpeed(), 0.5f);
}

TEST_F(CameraScriptTest, ARequestForWhereItAlreadyIsSnapsTheSizeNextFrame) {
    // The target lies 0.005 from the camera, near enough to count as reached. Size and place must
    // then take their exact values in a single frame, the size jumping from 2.1 to 0.6 without a
    // glide.
    script->ZoomTo({3.005f, 0}, 0.6f);
    engine->Step(kFrame);
    EXPECT_FALSE(script->ZoomingIn());
    EXPECT_EQ(camera->orthographicSize, 0.6f);
    EXPECT_EQ(At(), (Vec3{3.005f, 0, -10}));
}

TEST_F(CameraScriptTest, AZoomInterruptsAZoomOutAndBack) {
    script->ZoomTo({1, 1}, 1.4f);
    RunFrames(*engine, 10);
    script->ResetZoom();
    // No frame runs between the request and the check, so the call itself has to drop the opposite
    // direction. If both stayed on, the camera would be pulled to two places.
    EXPECT_FALSE(script->ZoomingIn());
    RunFrames(*engine, 5);
    script->ZoomTo({5, 0}, 1.4f);
    EXPECT_FALSE(script->ZoomingOut());
    // Ending exactly on the last target shows that nothing of the interrupted zoom out still acts
    // on the camera.
    RunFrames(*engine, 200);
    EXPECT_EQ(At(), (Vec3{5, 0, -10}));
}

// Overlays on a real unit, with pictures of their own so the test does not hang on the art.
class OverlayTest : public SandboxTest {
protected:
    void SetUp() override {
        SandboxTest::SetUp();
        for (int i = 0; i < 30; ++i) {
            Sprite s;
            s.name = "test_" + std::to_string(i);
            s.index = i;
            pictures.push_back(s);
        }
    }
    // Tests compare these addresses, not the contents, so a picture matches only if the overlay
    // took it from the lists filled here.
    const Sprite* Pic(int i) const { return &pictures[static_cast<std::size_t>(i)]; }
    // The banner shows normal banners 0..9 as pictures 0..9 and gold ones as 10..19.
    PowBannerScript& Banner(UnitScript& u) {
        auto& banner = *u.object().GetComponentInChildren<PowBannerScript>();
        // The prefab's own pictures have to go first; otherwise strength 4 would pick one of them
        // and not Pic(4).
        banner.sprites.clear();
        banner.goldSprites.clear();
        for (int i = 0; i < 10; ++i) {
            banner.sprites.push_back(Pic(i));
            banner.goldSprites.push_back(Pic(10 + i));
        }
        return banner;
    }
    // Status icons "shield", "rest", "stun", "loaded", "warhorn" as pictures 20..24.
    StatusUIScript& Icons(UnitScript& u) {
        auto& icons = *u.object().GetComponentInChildren<StatusUIScript>();
        icons.Sprites = {Pic(20), Pic(21), Pic(22), Pic(23), Pic(24)};
        return icons;
    }
    // Reads the renderer on the banner's own object; the overload for icons goes through the
    // script's myRenderer instead.
    static const Sprite* Shown(const PowBannerScript& c) {
        return c.object().GetComponent<SpriteRenderer>()->sprite;
    }
    static const Sprite* Shown(const StatusUIScript& c) { return c.myRenderer->sprite; }

    // Filled completely in SetUp before Pic hands out addresses into it. Growing it later could
    // move the elements and leave the overlays with dangling pointers.
    std::vector<Sprite> pictures;
};

TEST_F(OverlayTest, BannerFollowsStrengthAndTurnsGoldWhileShielded) {
    UnitScript& u = Put("Prefabs/Units/Knight", 2, 2);
    PowBannerScript& banner = Banner(u);
    u.SetStr(4);
    Frames(1);
    EXPECT_EQ(Shown(banner), Pic(4));
    const Vec3 at = u.object().Position();
    // The banner hangs 0.3 to the left of the unit's position and 0.7 above it, in world units.
    EXPECT_NEAR(banner.object().Position().x, at.x - 0.3f, 1e-5);
    EXPECT_NEAR(banner.object().Position().y, at.y + 0.7f, 1e-5);

    u.AddStatus("shield");
    Frames(1);
    // The strength is still 4, so the gold list gives picture 10 + 4 = 14.
    EXPECT_EQ(Shown(banner), Pic(14));
    // One point of damage takes the strength to 3 while the shield stays on, hence 10 + 3 = 13.
    u.TakeDamage(1);
    Frames(1);
    EXPECT_EQ(Shown(banner), Pic(13));
    u.RemoveStatus("shield");
    Frames(1);
    EXPECT_EQ(Shown(banner), Pic(3));  // back to the normal set, same strength
    // Below zero there is no picture to index, and the renderer must end up empty rather than keep
    // the last banner.
    u.Str = -1;
    Frames(1);
    EXPECT_EQ(Shown(banner), nullptr);
}

TEST_F(OverlayTest, APermanentShieldGildsTheBannerButHasNoIcon) {
    UnitScript& u = Put("Prefabs/Units/Knight", 2, 2);
    PowBannerScript& banner = Banner(u);
    StatusUIScript& icons = Icons(u);
    u.SetStr(5);
    // The banner treats this status like "shield" and shows 10 + 5 = 15, but the icon lookup finds
    // nothing for it. As the only status it leaves the icon's renderer empty.
    u.AddStatus("permashield");
    Frames(1);
    EXPECT_EQ(Shown(banner), Pic(15));
    EXPECT_EQ(Shown(icons), nullptr);
    EXPECT_EQ(icons.SpriteFromStatus("permashield"), nullptr);
}

TEST_F(OverlayTest, IconsCycleEveryOneAndAHalfSecondsAndOneStatusStays) {
    UnitScript& u = Put("Prefabs/Units/Knight", 2, 2);
    StatusUIScript& icons = Icons(u);
    u.AddStatus("stun");
    Frames(1);
    EXPECT_EQ(Shown(icons), Pic(22));
    // At 60 frames a second this is more than three seconds, so the cycle has come round at least
    // twice and landed on the same lone status.
    Frames(200);
    EXPECT_EQ(Shown(icons), Pic(22));

    u.AddStatus("shield");
    u.AddStatus("rest");
    const float step = 0.25f;  // exact in binary, so 1.5 s is six frames on the dot
    RunFrames(*engine, 1, step);
    std::vector<const Sprite*> seen{Shown(icons)};
    // Each round runs exactly one icon period, 6 * 0.25 s, and then notes the picture shown.
    for (int shown = 0; shown < 3; ++shown) {
        RunFrames(*engine, 6, step);
        seen.push_back(Shown(icons));
    }
    // Icons come in the order the statuses were added, stun, shield, rest, and then wrap round to
    // stun.
    EXPECT_EQ(seen, (std::vector<const Sprite*>{Pic(22), Pic(20), Pic(21), Pic(22)}));

    // Emptied directly on the unit; the icon has to vanish on the next frame and not wait for its
    // period to end.
    u.Statuses.clear();
    Frames(1);
    EXPECT_EQ(Shown(icons), nullptr);
}

TEST_F(OverlayTest, AStatusWithoutAnIconKeepsThePreviousIconWhileCycling) {
    UnitScript& u = Put("Prefabs/Units/Knight", 2, 2);
    StatusUIScript& icons = Icons(u);
    u.Statuses = {"loaded", "permashield"};
    RunFrames(*engine, 1, 0.25f);
    EXPECT_EQ(Shown(icons), Pic(23));
    RunFrames(*engine, 6, 0.25f);
    // The index has moved on to "permashield", so the unchanged picture comes from keeping the old
    // one and not from a cycle that stalled.
    EXPECT_EQ(icons.spIndex, 1);
    EXPECT_EQ(Shown(icons), Pic(23));
}

TEST_F(OverlayTest, TheBarStaysTheRightWayRoundWhenTheUnitTurns) {
    UnitScript& u = Put("Prefabs/Units/Knight", 2, 2);
    // The bar is made a child of the unit, so it inherits the unit's place and any mirroring of
    // its scale.
    ObjectRef barObject = engine->scene().CreateObject("Bar", u.objectRef());
    auto& bar = barObject->AddComponent<HealthBarScript>();
    Frames(1);
    const Vec3 at = u.object().Position();
    EXPECT_NEAR(barObject->Position().x, at.x - 0.2f, 1e-5);
    EXPECT_NEAR(barObject->Position().y, at.y + 0.05f, 1e-5);
    EXPECT_EQ(barObject->LocalScale(), (Vec3{0.8f, 0.8f, 0}));
    u.FacePoint({at.x + 1, at.y});
    Frames(1);
    // Facing right turns the bar's own x scale negative, which cancels the mirroring it gets from
    // its parent and keeps the picture reading the same way.
    EXPECT_EQ(barObject->LocalScale(), (Vec3{-0.8f, 0.8f, 0}));
    // Nothing here assigns the unit, so the script must have found it by itself.
    EXPECT_EQ(bar.unit.Get(), &u);
}

// Where a renderer's picture lands in the frame's back-to-front list, or -1.
int DrawIndex(const DrawList& list, const SpriteRenderer& r) {
    // A renderer without a picture never enters the loop and gives -1.
    const Sprite* s = r.sprite;
    for (std::size_t i = 0; s && i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        // Items are matched by sheet and top left corner in it, not by renderer. Two renderers
        // showing the same picture would both get the index of the first, so callers need figures
        // with pictures of their own.
        if (item.sheet == s->sheet && item.srcX == s->x && item.srcY == s->y) return static_cast<int>(i);
    }
    return -1;
}

// The status icon is reached through its script's myRenderer, other overlays through a child of
// that name with a renderer on it. The unit must have the child asked for, as the result is
// dereferenced directly.
SpriteRenderer& RendererOf(UnitScript& u, const char* child) {
    if (std::string(child) == "StatusUI")
        return *u.object().GetComponentInChildren<StatusUIScript>()->myRenderer;
    return *u.object().FindChild(child)->GetComponent<SpriteRenderer>();
}

// The two figures differ in side, so each picture in the frame is theirs alone.
TEST_F(OverlayTest, ABarDrawsOnItsUnitsGroundUnderTheUnitInFrontAndTheBannersStayOnTop) {
    UnitScript& back = Put("Prefabs/Units/EnemyUnit", 3, 3);
    UnitScript& front = Put("Prefabs/Units/PlayerUnit", 4, 2);  // straight below on the screen
    // Different statuses give the two icons different pictures, so that each can be found by
    // itself in the list.
    back.AddStatus("stun");
    front.AddStatus("loaded");
    Frames(1);
    const DrawList list = BuildDrawList(engine->scene());
    const int backBody = DrawIndex(list, *back.GetMyRenderer());
    const int backBar = DrawIndex(list, RendererOf(back, "Bar"));
    const int frontBody = DrawIndex(list, *front.GetMyRenderer());
    const int frontBar = DrawIndex(list, RendererOf(front, "Bar"));
    // Once the first index is known to be found, the rising chain below proves the other three
    // were found too, because a -1 would break it.
    ASSERT_GE(backBody, 0);
    EXPECT_LT(backBody, backBar);
    EXPECT_LT(backBar, frontBody);
    EXPECT_LT(frontBody, frontBar);
    for (const char* overlay : {"PowBanner", "StatusUI"}) {
        // The back unit's overlays are held against the front unit's bar as well, so they must lie
        // above a figure standing before them and not just above their own.
        EXPECT_GT(DrawIndex(list, RendererOf(back, overlay)), frontBar) << overlay;
        EXPECT_GT(DrawIndex(list, RendererOf(front, overlay)), frontBar) << overlay;
    }
}

TEST_F(OverlayTest, ABarKeepsItsUnitsOrderEveryFrameOfAWalk) {
    UnitScript& u = Put("Prefabs/Units/Knight", 3, 3);
    SpriteRenderer& bar = RendererOf(u, "Bar");
    Frames(1);
    const int before = u.GetMyRenderer()->sortingOrder;
    const Vec3 from = u.object().Position();
    ActMove walk(u, {from.x, from.y - 1}, 2);  // two cells toward the front
    bool done = false;
    while (!done) {
        // Asked before the frame runs, so one more frame follows the answer true and the order at
        // the final position is compared as well.
        done = walk.IsComplete();
        Frames(1);
        ASSERT_EQ(bar.sortingOrder, u.GetMyRenderer()->sortingOrder) << "at y " << u.object().Position().y;
    }
    // Two cells raise the order by 4, that is 2 per cell. Without this check the loop would also
    // pass if neither order ever changed.
    EXPECT_EQ(bar.sortingOrder, before + 4);
}

// Whether the item's picture is opaque at a screen point (unrotated items only).
bool OpaqueAt(const DrawItem& item, float x, float y) {
    const Rect& d = item.dest;
    // The right and bottom edges count as outside, which keeps the source pixel below srcW and
    // srcH.
    if (x < d.x || y < d.y || x >= d.x + d.width || y >= d.y + d.height) return false;
    // Scales the screen point back to the picture: 32 into a width of 128 showing 64 source pixels
    // gives pixel 16. Mirrored, it becomes 64 - 1 - 16 = 47.
    int sx = static_cast<int>((x - d.x) / d.width * static_cast<float>(item.srcW));
    int sy = static_cast<int>((y - d.y) / d.height * static_cast<float>(item.srcH));
    if (item.flipX) sx = item.srcW - 1 - sx;
    if (item.flipY) sy = item.srcH - 1 - sy;
    const SpriteSheet& sheet = *item.sheet;
    // Pixels lie row by row across the whole atlas, so a row is atlasWidth long and not the width
    // of this picture.
    const auto at = static_cast<std::size_t>((item.srcY + sy) * sheet.atlasWidth + item.srcX + sx);
    // The lowest byte is read as the opacity, and any value above zero counts as opaque, however
    // faint.
    return (sheet.pixels[at] & 0xffu) != 0;
}

// Two pictures meet where both are opaque: a banner's transparent corners may lie over an icon.
bool PicturesMeet(const DrawItem& a, const DrawItem& b) {
    // The common rectangle of both pictures. If they lie apart, an end comes before its start, no
    // point is tried and the answer is false.
    const float x0 = std::max(a.dest.x, b.dest.x),
                x1 = std::min(a.dest.x + a.dest.width, b.dest.x + b.dest.width);
    const float y0 = std::max(a.dest.y, b.dest.y),
                y1 = std::min(a.dest.y + a.dest.height, b.dest.y + b.dest.height);
    // Samples the middle of each screen pixel. With a left edge at 10.7 the first sample is 10.5,
    // just outside, and OpaqueAt turns it away.
    for (float y = std::floor(y0) + 0.5f; y < y1; ++y)
        for (float x = std::floor(x0) + 0.5f; x < x1; ++x)
            if (OpaqueAt(a, x, y) && OpaqueAt(b, x, y)) return true;
    return false;
}

// The figures' heads reach from 33 (assassin) to 44 (inquisitor) sheet pixels above their feet;
// the spearman's spear rises far above his hat.
TEST_F(OverlayTest, TheStatusIconSitsOverEachFiguresHeadClearOfTheBanner) {
    // The order matters: lifts gets one entry per class in this order, and the last two checks
    // pick entries by position.
    const std::vector<std::string> classes{"assassin", "knight", "dragoon", "spearman", "inquisitor"};
    std::vector<float> lifts;
    for (const std::string& unitClass : classes) {
        SCOPED_TRACE(unitClass);
        UnitScript& u = Put("Prefabs/Units/PlayerUnit", 3, 3);
        u.ChangeClass(unitClass);
        u.AddStatus("stun");
        for (const float facing : {-1.0f, 1.0f}) {
            const Vec3 at = u.object().Position();
            u.FacePoint({at.x + facing, at.y});
            Frames(1);
            const SpriteRenderer& icon = RendererOf(u, "StatusUI");
            const Vec3 iconAt = icon.object().Position();
            // The icon must stay centred whichever way the unit faces, so its offset may not be
            // mirrored along with the figure.
            EXPECT_NEAR(iconAt.x, at.x, 1e-4);
            // Height of the icon's lower edge above the unit's position, at 64 pixels to a world
            // unit. The pivot is a share of the height: at 0.5, a 16 pixel icon reaches 8 / 64 =
            // 0.125 below its own position.
            const float bottom = iconAt.y - at.y - icon.sprite->pivot.y * icon.sprite->height / 64.0f;
            EXPECT_GT(bottom, 33 / 64.0f);
            EXPECT_LT(bottom, 48 / 64.0f);
            const DrawList list = BuildDrawList(engine->scene());
            const int iconIndex = DrawIndex(list, icon),
                      bannerIndex = DrawIndex(list, RendererOf(u, "PowBanner"));
            // Both indexes are used to subscript the list just below, so a -1 has to end the test
            // here.
            ASSERT_GE(iconIndex, 0);
            ASSERT_GE(bannerIndex, 0);
            EXPECT_FALSE(PicturesMeet(list.items[static_cast<std::size_t>(iconIndex)],
                                      list.items[static_cast<std::size_t>(bannerIndex)]));
            // Taken for one facing only, so that lifts keeps one entry per class.
            if (facing > 0) lifts.push_back(bottom);
        }
        // The next class is put in the same cell, and a figure left behind would add its pictures
        // to the next draw list. The frame after this lets the scene settle first.
        engine->scene().Destroy(u.objectRef());
        Frames(1);
    }
    EXPECT_LT(lifts.front(), lifts[1]);  // the assassin is the shortest, the inquisitor the tallest
    // The spear is the spearman's highest point, yet his icon must sit lower than the
    // inquisitor's, so the lift has to follow the head and not the picture's height.
    EXPECT_LT(lifts[3], lifts.back());
}

}  // namespace
}  // namespace vl::test
