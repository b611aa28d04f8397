/*
 * Checks how a missile turns and flies, using an engine from MakeEngine. Each shot is given its
 * start and target; the turning test then calls FaceTarget directly, while the flight test steps
 * the engine and reads the position and the Arrived flag.
 */
#include <gtest/gtest.h>

#include "TestEngine.hpp"
#include "units/MissileScript.hpp"

namespace vl::test {
namespace {

constexpr float kFrame = 1.0f / 60;

class MissileScriptTest : public ::testing::Test {
protected:
    void SetUp() override { engine = MakeEngine(); }
    std::unique_ptr<Engine> engine;
};

struct ShotCase {
    Vec2 from, to;
    float degrees;
};

TEST_F(MissileScriptTest, AnArrowTurnsTipFirstAlongItsFlight) {
    // The degrees are the angle of the vector from target back to start: straight up gives (0,
    // -1), hence -90.
    const ShotCase cases[] = {
        {{2, 1}, {1, 1}, 0},    // to the left: the picture as drawn
        {{1, 1}, {1, 2}, -90},  // straight up
        {{1, 1}, {2, 1}, 180},  // to the right
        {{1, 1}, {1, 0}, 90},   // straight down
    };
    for (const ShotCase& c : cases) {
        ObjectRef o = engine->scene().CreateObject("Missile");
        o->SetPosition(Vec3(c.from));
        auto& m = o->AddComponent<MissileScript>();
        m.SetFlight(c.from, c.to);
        m.FaceTarget();
        EXPECT_NEAR(o->Rotation(), c.degrees, 1e-3) << c.to.x << "," << c.to.y;
    }
}

TEST_F(MissileScriptTest, AnArrowFliesAtItsSpeedAndLandsExactly) {
    ObjectRef o = engine->scene().CreateObject("Missile");
    auto& near = o->AddComponent<MissileScript>();
    near.SetFlight({1, 1}, {1.005f, 1});
    o->SetPosition({1, 1, 0});
    // One frame covers far more than 0.005 units, so the missile must stop on its target instead
    // of overshooting.
    engine->Step(kFrame);
    EXPECT_TRUE(near.Arrived);
    EXPECT_EQ(o->Position(), (Vec3{1.005f, 1, 0}));

    ObjectRef far = engine->scene().CreateObject("Missile");
    auto& flying = far->AddComponent<MissileScript>();
    flying.SetFlight({0, 0}, {2, 0});
    // 0.7 units in 0.1 seconds is a speed of 7; four such steps would reach 2.8, so ending at
    // exactly 2 shows the stop.
    engine->Step(0.1f);
    EXPECT_NEAR(far->Position().x, 0.7f, 1e-5);
    RunFrames(*engine, 3, 0.1f);
    EXPECT_TRUE(flying.Arrived);
    EXPECT_EQ(far->Position(), (Vec3{2, 0, 0}));
}

}  // namespace
}  // namespace vl::test
