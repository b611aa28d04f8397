#include "board/BoardCursor.hpp"

#include <algorithm>
#include <cmath>

namespace vl {

Cell CursorStep(Cell from, Vec2 screenDirection, const std::function<Vec2(Cell)>& onScreen) {
    const Vec2 at = onScreen(from);
    auto way = [&](Cell c) { return onScreen(c) - at; };
    // The neighbour lying most nearly the key's way, within 60 degrees of it.
    Cell straight = from;
    float bestCos = 0.5f;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const Cell c{from.x + dx, from.y + dy};
            if (dx == 0 && dy == 0) continue;
            const Vec2 d = way(c);
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len <= 0) continue;
            const float cos = (d.x * screenDirection.x + d.y * screenDirection.y) / len;
            if (cos > bestCos + 1e-4f) {
                straight = c;
                bestCos = cos;
            }
        }
    const int dx = straight.x - from.x, dy = straight.y - from.y;
    if (dx == 0 || dy == 0) return IsCellOnBoard(straight.x, straight.y) ? straight : from;
    // On a diamond board the cell straight up the screen is a corner away, and stepping to it
    // would leave every other cell out of reach. The cursor takes one of the two cells that share
    // an edge with its own on that side instead, by turns: from one colour of the checkerboard
    // the one to the key's left, from the other the one to its right. Two presses go straight on,
    // and from any cell the four keys reach its four edge neighbours.
    const Cell flanks[2] = {{from.x + dx, from.y}, {from.x, from.y + dy}};
    auto leftOfKey = [&](Cell c) {
        const Vec2 d = way(c);
        return screenDirection.x * d.y - screenDirection.y * d.x < 0;
    };
    const bool even = (from.x + from.y) % 2 == 0;
    const Cell& first = leftOfKey(flanks[0]) == even ? flanks[0] : flanks[1];
    const Cell& second = &first == &flanks[0] ? flanks[1] : flanks[0];
    if (IsCellOnBoard(first.x, first.y)) return first;
    if (IsCellOnBoard(second.x, second.y)) return second;
    return from;
}

namespace {

int ReadingOrder(Cell c) {
    return c.y * kBoardSize + c.x;
}

std::vector<Cell> InReadingOrder(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return ReadingOrder(a) < ReadingOrder(b); });
    return cells;
}

}  // namespace

std::optional<Cell> NextOffered(Cell from, const std::vector<Cell>& offered) {
    if (offered.empty()) return std::nullopt;
    const std::vector<Cell> sorted = InReadingOrder(offered);
    for (Cell c : sorted)
        if (ReadingOrder(c) > ReadingOrder(from)) return c;
    return sorted.front();
}

std::optional<Cell> PreviousOffered(Cell from, const std::vector<Cell>& offered) {
    if (offered.empty()) return std::nullopt;
    const std::vector<Cell> sorted = InReadingOrder(offered);
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it)
        if (ReadingOrder(*it) < ReadingOrder(from)) return *it;
    return sorted.back();
}

}  // namespace vl
