/*
 * Tests small engine services one by one: random numbers, touch input, camera conversion,
 * colliders and interface buttons. The random and touch tests use their objects directly, while
 * the others build a scene in a test engine.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestEngine.hpp"
#include "platform/core/Random.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/Collider2D.hpp"
#include "platform/draw/Ui.hpp"

namespace vl {
namespace {

TEST(RandomTest, InclusiveRangesReachBothEndsAndRepeatForASeed) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.IntInclusive(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    // The range 2 to 5 has four values, so all of them, both ends included, must have turned up.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(r.IntInclusive(9, 9), 9);
    // Bounds in the wrong order still give a value between them.
    int backwards = r.IntInclusive(5, 2);
    EXPECT_TRUE(backwards >= 2 && backwards <= 5);
    EXPECT_EQ(r.IntExclusiveMax(3, 3), 3);
    // This range holds 2^32 values, a count that does not fit in 32 bits. Any int is a right
    // answer, so the call just has to return.
    int full = r.IntInclusive(INT32_MIN, INT32_MAX);
    (void)full;
    for (int i = 0; i < 1000; ++i) {
        float f = r.FloatInclusive(-1, 1);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(InputTest, ATouchBeginsInOneFrameOnlyAndAQuickTapStillShows) {
    Input input;
    input.QueueTouchBegin(3, {10, 20});
    // Begin and end are queued before the same frame. The begin shows in the first frame, the end
    // in the second, and the third has no touch left.
    input.QueueTouchEnd(3, {10, 20});
    input.BeginFrame();
    ASSERT_TRUE(input.PointerDown());
    EXPECT_EQ(*input.PointerDown(), Vec2(10, 20));
    input.BeginFrame();
    EXPECT_FALSE(input.PointerDown());
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(CameraTest, ScreenAndWorldConvertBothWays) {
    auto engine = test::MakeEngine();
    ObjectRef eye = engine->scene().CreateObject("eye");
    eye->SetPosition({3, 0, -10});
    Camera& cam = eye->AddComponent<Camera>();
    cam.orthographicSize = 2.5f;
    // The view is 1280 by 720, so its middle maps to the camera's own position. The top edge lies
    // orthographicSize, 2.5, above it.
    EXPECT_EQ(cam.ScreenToWorld({640, 360}), Vec2(3, 0));
    Vec2 top = cam.ScreenToWorld({640, 0});
    EXPECT_FLOAT_EQ(top.y, 2.5f);
    Vec2 back = cam.WorldToScreen(cam.ScreenToWorld({100, 500}));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 500, 1e-3);
}

TEST(ColliderTest, ADiamondHitsInsideAndOnItsEdgesOnly) {
    auto engine = test::MakeEngine();
    ObjectRef tile = engine->scene().CreateObject("tile");
    tile->SetPosition({1, 0.5f});
    auto& poly = tile->AddComponent<PolygonCollider2D>();
    poly.points = {{-0.5f, 0}, {0, 0.25f}, {0.5f, 0}, {0, -0.25f}};
    EXPECT_TRUE(poly.OverlapPoint({1, 0.5f}));
    EXPECT_TRUE(poly.OverlapPoint({1.49f, 0.5f}));
    EXPECT_TRUE(poly.OverlapPoint({1.25f, 0.625f}));  // on the upper right edge
    // Inside the diamond's bounding box but outside its edges: 0.4 / 0.5 + 0.2 / 0.25 = 1.6, and
    // the edge is at 1.
    EXPECT_FALSE(poly.OverlapPoint({1.4f, 0.7f}));
    EXPECT_EQ(OverlapPointAll(engine->scene(), {1, 0.5f}).size(), 1u);
    tile->SetActive(false);
    EXPECT_TRUE(OverlapPointAll(engine->scene(), {1, 0.5f}).empty());
}

TEST(InterfaceTest, AButtonTakesTheTapSoItDoesNotReachTheBoard) {
    auto engine = test::MakeEngine();
    Scene& scene = engine->scene();
    ObjectRef canvas = scene.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    ObjectRef button = scene.CreateObject("button", canvas);
    auto& rect = button->AddComponent<UiRect>();
    rect.anchor = {0, 0};
    rect.pivot = {0, 0};
    rect.size = {100, 50};
    int clicks = 0;
    button->AddComponent<UiButton>().listeners.push_back([&] { ++clicks; });
    engine->input().QueueMouseDown(0, {20, 20});
    engine->Step(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine->input().WorldTap());
    // This point is outside the 100 by 50 button, so the click count stays and the tap goes on to
    // the world.
    engine->input().QueueMouseDown(0, {300, 300});
    engine->Step(0.016f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine->input().WorldTap());
}

}  // namespace
}  // namespace vl
