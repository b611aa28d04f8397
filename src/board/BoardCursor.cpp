#include "board/BoardCursor.hpp"

#include <algorithm>
#include <cmath>

namespace vl {

Cell CursorStep(Cell from, Vec2 screenDirection, const std::function<Vec2(Cell)>& onScreen) {
    const Vec2 at = onScreen(from);
    Cell best = from;
    float bestCos = 0.5f;  // within 60 degrees, so a diagonal never stands in for a straight key
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const Cell c{from.x + dx, from.y + dy};
            if ((dx == 0 && dy == 0) || !IsCellOnBoard(c.x, c.y)) continue;
            const Vec2 d = onScreen(c) - at;
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len <= 0) continue;
            const float cos = (d.x * screenDirection.x + d.y * screenDirection.y) / len;
            if (cos > bestCos + 1e-4f) {
                best = c;
                bestCos = cos;
            }
        }
    return best;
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
