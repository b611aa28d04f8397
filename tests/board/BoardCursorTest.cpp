#include <gtest/gtest.h>

#include "board/BoardCursor.hpp"

namespace vl {
namespace {

// The camera draws the board at one isometric angle and only pans and zooms: world y up, screen
// y down, some pixels per unit. Wide and tall windows frame it at very different scales.
struct Framing {
    const char* name;
    float pixelsPerUnit;
    Vec2 offset;
};
constexpr Framing kFramings[] = {{"wide", 120, {422, 195}}, {"tall", 45, {195, 422}}, {"far", 8, {0, 0}}};

struct StepCase {
    Cell from;
    Vec2 key;
    Cell to;
};

TEST(BoardCursor, ArrowsMoveInScreenDirectionsAtEveryFraming) {
    const StepCase cases[] = {
        // From the middle: up, down, left and right on the screen are the board's diagonals.
        {{3, 3}, {0, -1}, {2, 4}},
        {{3, 3}, {0, 1}, {4, 2}},
        {{3, 3}, {-1, 0}, {2, 2}},
        {{3, 3}, {1, 0}, {4, 4}},
        // Along an edge the way on is blocked, never swapped for a sideways step.
        {{0, 6}, {0, -1}, {0, 6}},
        {{0, 0}, {-1, 0}, {0, 0}},
        {{6, 6}, {1, 0}, {6, 6}},
        {{6, 0}, {0, 1}, {6, 0}},
        // From a side, still straight on when the cell is there.
        {{0, 3}, {0, 1}, {1, 2}},
        {{6, 3}, {0, -1}, {5, 4}},
    };
    for (const Framing& f : kFramings) {
        auto onScreen = [&f](Cell c) {
            const Vec2 w = CellMiddle(c);
            return Vec2{f.offset.x + w.x * f.pixelsPerUnit, f.offset.y - w.y * f.pixelsPerUnit};
        };
        for (const StepCase& c : cases) {
            const Cell got = CursorStep(c.from, c.key, onScreen);
            EXPECT_EQ(got, c.to) << f.name << " from (" << c.from.x << "," << c.from.y << ") key (" << c.key.x
                                 << "," << c.key.y << ") went to (" << got.x << "," << got.y << ")";
        }
    }
}

TEST(BoardCursor, FourPressesInARingComeBack) {
    auto onScreen = [](Cell c) {
        const Vec2 w = CellMiddle(c);
        return Vec2{w.x * 64, -w.y * 64};
    };
    Cell at{3, 3};
    for (Vec2 key : {Vec2{0, -1}, Vec2{1, 0}, Vec2{0, 1}, Vec2{-1, 0}})
        at = CursorStep(at, key, onScreen);
    EXPECT_EQ(at, (Cell{3, 3}));
}

TEST(BoardCursor, JumpGoesThroughTheOfferedTilesAndWraps) {
    const std::vector<Cell> offered = {{4, 2}, {1, 1}, {0, 5}};
    EXPECT_EQ(NextOffered({3, 3}, offered), (Cell{0, 5}));
    EXPECT_EQ(NextOffered({0, 5}, offered), (Cell{1, 1}));  // wraps to the first in reading order
    EXPECT_EQ(NextOffered({1, 1}, offered), (Cell{4, 2}));
    EXPECT_EQ(NextOffered({2, 2}, {{2, 2}}), (Cell{2, 2}));  // the only one stays
    EXPECT_FALSE(NextOffered({2, 2}, {}).has_value());
}

}  // namespace
}  // namespace vl
