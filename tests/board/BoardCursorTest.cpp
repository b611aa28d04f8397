#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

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

constexpr Vec2 kUp{0, -1}, kDown{0, 1}, kLeft{-1, 0}, kRight{1, 0};

std::function<Vec2(Cell)> OnScreen(const Framing& f) {
    return [f](Cell c) {
        const Vec2 w = CellMiddle(c);
        return Vec2{f.offset.x + w.x * f.pixelsPerUnit, f.offset.y - w.y * f.pixelsPerUnit};
    };
}

TEST(BoardCursor, ArrowsMoveInScreenDirectionsAtEveryFraming) {
    // On screen the board's y axis runs up and right, its x axis down and right.
    const StepCase cases[] = {
        // From the middle (an even cell), each key to a different edge neighbour on its side.
        {{3, 3}, kUp, {2, 3}},
        {{3, 3}, kRight, {3, 4}},
        {{3, 3}, kDown, {4, 3}},
        {{3, 3}, kLeft, {3, 2}},
        // From an odd cell, the other one on each side.
        {{3, 4}, kUp, {3, 5}},
        {{3, 4}, kRight, {4, 4}},
        {{3, 4}, kDown, {3, 3}},
        {{3, 4}, kLeft, {2, 4}},
        // Where the board ends on one of the two, the other; where both are gone, nowhere.
        {{0, 3}, kUp, {0, 4}},
        {{6, 3}, kDown, {6, 2}},
        {{0, 6}, kUp, {0, 6}},
        {{0, 0}, kLeft, {0, 0}},
        {{6, 6}, kRight, {6, 6}},
        {{6, 0}, kDown, {6, 0}},
    };
    for (const Framing& f : kFramings) {
        const auto onScreen = OnScreen(f);
        for (const StepCase& c : cases) {
            const Cell got = CursorStep(c.from, c.key, onScreen);
            EXPECT_EQ(got, c.to) << f.name << " from (" << c.from.x << "," << c.from.y << ") key (" << c.key.x
                                 << "," << c.key.y << ") went to (" << got.x << "," << got.y << ")";
        }
    }
}

// Whatever the cell and the framing: a press goes the key's way on the screen, two go straight
// on, and the arrows reach every cell of the board.
TEST(BoardCursor, EveryStepGoesTheKeysWayAndEveryCellCanBeReached) {
    for (const Framing& f : kFramings) {
        const auto onScreen = OnScreen(f);
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y)
                for (Vec2 key : {kUp, kDown, kLeft, kRight}) {
                    const Cell from{x, y};
                    const Cell to = CursorStep(from, key, onScreen);
                    if (to == from) continue;
                    const Vec2 d = onScreen(to) - onScreen(from);
                    const float cos = (d.x * key.x + d.y * key.y) / std::sqrt(d.x * d.x + d.y * d.y);
                    EXPECT_GT(cos, 0.4f) << f.name << " (" << x << "," << y << ")";
                    // Two presses away from any edge make one straight step across a corner.
                    const Cell twice = CursorStep(to, key, onScreen);
                    if (std::abs(twice.x - from.x) != 1 || std::abs(twice.y - from.y) != 1) continue;
                    const Vec2 d2 = onScreen(twice) - onScreen(from);
                    const float cos2 = (d2.x * key.x + d2.y * key.y) / std::sqrt(d2.x * d2.x + d2.y * d2.y);
                    EXPECT_GT(cos2, 0.99f) << f.name << " twice from (" << x << "," << y << ")";
                }
        std::vector<Cell> todo{{3, 3}};
        bool seen[kBoardSize][kBoardSize] = {};
        seen[3][3] = true;
        int count = 1;
        while (!todo.empty()) {
            const Cell c = todo.back();
            todo.pop_back();
            for (Vec2 key : {kUp, kDown, kLeft, kRight}) {
                const Cell n = CursorStep(c, key, onScreen);
                if (!seen[n.x][n.y]) {
                    seen[n.x][n.y] = true;
                    ++count;
                    todo.push_back(n);
                }
            }
        }
        EXPECT_EQ(count, kBoardSize * kBoardSize) << f.name;
    }
}

TEST(BoardCursor, FourPressesInARingComeBack) {
    const auto onScreen = OnScreen(kFramings[0]);
    for (Cell start : {Cell{3, 3}, Cell{3, 4}}) {
        Cell at = start;
        for (Vec2 key : {kUp, kRight, kDown, kLeft})
            at = CursorStep(at, key, onScreen);
        EXPECT_EQ(at, start);
    }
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
