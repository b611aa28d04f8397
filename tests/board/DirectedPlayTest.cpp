/*
 * Checks the tutorial scripts that prescribe one tile per turn: their order, and what is returned
 * once a script has run out or a screen has none.
 */
#include <gtest/gtest.h>

#include "board/DirectedPlay.hpp"

namespace vl {
namespace {

// Collects the answers of a fresh director over the given number of turns. The screen must be set
// before Start, which loads the script for it.
std::vector<Vec2> HandOut(std::int32_t screen, int turns) {
    DirectedPlay director;
    director.TutorialScreen = screen;
    director.Start();
    std::vector<Vec2> given;
    for (int i = 0; i < turns; ++i)
        given.push_back(director.GetAllowedTile());
    return given;
}

TEST(DirectedPlayTest, EachScreenHandsOutItsScriptOncePerTurnThenNothing) {
    // The answer (-1,-1) means that no tile is prescribed.
    const Vec2 none{-1, -1};
    struct Case {
        std::int32_t screen;
        std::vector<Vec2> expected;
    } cases[] = {
        // The repeated (5,3) is handed out twice; the sixth turn is free.
        {1, {{2, 4}, {3, 4}, {5, 4}, {5, 3}, {5, 3}, none, none}},
        // The ninth entry prescribes nothing, and neither does anything after it.
        {2, {{3, 3}, {5, 3}, {5, 1}, {5, 6}, {3, 1}, {5, 5}, {2, 1}, {6, 1}, none, none, none}},
        {0, {none, none}},
        {4, {none}},
        {-1, {none}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HandOut(c.screen, static_cast<int>(c.expected.size())), c.expected)
            << "screen " << c.screen;
}

TEST(DirectedPlayTest, AnExhaustedScriptStopsCountingTurns) {
    DirectedPlay director;
    director.TutorialScreen = 3;
    director.Start();
    ASSERT_EQ(director.AllowedTileLocs.size(), 21u);
    for (int i = 0; i < 21; ++i)
        director.GetAllowedTile();
    // Handing out tiles leaves the list itself intact; only TurnCounter advances, and the extra
    // call leaves it at 21.
    EXPECT_EQ(director.AllowedTileLocs.back(), (Vec2{5, 4}));
    EXPECT_EQ(director.GetAllowedTile(), (Vec2{-1, -1}));
    EXPECT_EQ(director.TurnCounter, 21);
}

}  // namespace
}  // namespace vl
