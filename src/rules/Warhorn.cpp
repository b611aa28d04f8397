/*
 * Decides in two passes whether the horn sounds and whom it stuns: a yes-or-no scan of nine tiles,
 * then a collection over eight.
 */
#include "rules/Warhorn.hpp"

#include "rules/BoardView.hpp"

namespace vl {

namespace {

bool IsEnemyOn(const BoardView& view, int x, int y) {
    const PieceView* p = view.OccupantAt(x, y);
    return p && p->tag == "EnemyUnit";
}

// The scan includes `home` itself, which the blast list leaves out.
bool EnemyInBlock(const BoardView& view, Cell home) {
    for (int x = home.x - 1; x <= home.x + 1; ++x)
        for (int y = home.y - 1; y <= home.y + 1; ++y)
            if (IsEnemyOn(view, x, y)) return true;
    return false;
}

}  // namespace

// An enemy on `home` alone therefore gives an empty list, not nullopt: the horn sounds but stuns
// nobody.
std::optional<std::vector<Cell>> DecideWarhorn(const BoardView& view, const PieceView& holder, Cell home) {
    if (!holder.HasStatus("warhorn") || !EnemyInBlock(view, home)) return std::nullopt;
    static constexpr int kAround[8][2] = {{1, 0}, {0, 1},  {-1, 0},  {0, -1},
                                          {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    std::vector<Cell> stunned;
    for (const auto& d : kAround)
        if (IsEnemyOn(view, home.x + d[0], home.y + d[1])) stunned.push_back({home.x + d[0], home.y + d[1]});
    return stunned;
}

}  // namespace vl
