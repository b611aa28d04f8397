/*
 * Checks that placing a hidden arrow shows it, moves its object to the given point at depth 0 and
 * sets the animator's State to 1.
 */
#include <gtest/gtest.h>

#include "TestEngine.hpp"
#include "platform/draw/Animator.hpp"
#include "turns/ArrowScript.hpp"

namespace vl::test {
namespace {

TEST(ArrowScriptTest, SetAtPlacesShowsAndStartsTheBob) {
    auto engine = MakeEngine();
    ObjectRef o = engine->scene().CreateObject("Arrow");
    auto& animator = o->AddComponent<Animator>();
    auto& arrow = o->AddComponent<ArrowScript>();
    // Hidden first, so that being shown afterwards can only be the work of SetAt.
    arrow.TurnOff();
    EXPECT_FALSE(arrow.IsShown());
    arrow.SetAt({1.5f, 0.85f});
    EXPECT_TRUE(arrow.IsShown());
    EXPECT_EQ(o->Position(), (Vec3{1.5f, 0.85f, 0}));
    EXPECT_EQ(animator.GetInteger("State"), 1);
}

}  // namespace
}  // namespace vl::test
