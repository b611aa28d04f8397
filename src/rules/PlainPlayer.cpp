/*
 * Scores each tile offered to the soldier and sorts the tiles by that score. RankPlainMoves
 * gathers the enemies and the Queen from the view, adds the levers as goals, and gives each tile a
 * Rank: the first number is the kind of move, the second compares moves of one kind, and lower
 * wins in both. For a tile with an enemy, FightRank takes the rank from the outcome DecideBattle
 * forecasts.
 */
#include "rules/PlainPlayer.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "rules/BattleOutcome.hpp"

namespace vl {

namespace {

int Steps(Cell a, Cell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Moves counted as a king walks, diagonals included.
int KingSteps(Cell a, Cell b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

bool Holds(const std::vector<Cell>& cells, Cell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// Lower is better: the kind of move first, then how good it is of its kind.
using Rank = std::pair<int, double>;

Rank FightRank(const BoardView& view, const PlainTurn& turn, Cell target) {
    const PieceView* defender = view.OccupantAt(target.x, target.y);
    const std::optional<BattleOutcome> fight = DecideBattle(view, turn.unit, turn.point, turn.home, target);
    if (!fight || !defender) return {1, 0};
    const int dealt = defender->Str - fight->defenderStrAfter;
    if (fight->attackerStrAfter <= 0) return {5, -dealt};
    const int lost = turn.unit.Str - fight->attackerStrAfter;
    // Strength lost minus strength dealt, and 2 less again for a kill: losing 1 while dealing a
    // fatal 3 gives 1 - 3 - 2 = -4, well ahead of an even trade at 0.
    return {0, lost - dealt - (fight->defenderFalls ? 2 : 0)};
}

}  // namespace

std::vector<PlainMove> RankPlainMoves(const BoardView& view, const PlainTurn& turn) {
    std::vector<Cell> enemies;
    // The centre of the board stands in when the view holds no Queen.
    Cell queen{3, 3};
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (const PieceView* p = view.OccupantAt(x, y)) {
                if (p->tag == "EnemyUnit") enemies.push_back({x, y});
                if (p->tag == "Queen") queen = {x, y};
            }
    std::vector<Cell> goals = enemies;
    goals.insert(goals.end(), turn.levers.begin(), turn.levers.end());
    const Cell here = TruncateToCell(turn.point);

    auto rank = [&](Cell c) -> Rank {
        if (Holds(enemies, c)) return FightRank(view, turn, c);
        if (Holds(turn.levers, c)) return {1, 0};
        if (c == here) return {3, 0};
        if (goals.empty()) return {2, Steps(c, queen)};
        int nearest = kBoardSize * 2;
        for (Cell g : goals)
            nearest = std::min(nearest, KingSteps(c, g));
        // Four tiles from the Queen weigh as much as one king step to the goal: 3 steps away and 1
        // tile from her scores 3.25, which beats 2 steps away and 6 tiles from her at 3.5.
        return {2, nearest + 0.25 * Steps(c, queen)};
    };
    std::vector<std::pair<Rank, Cell>> ranked;
    for (Cell c : turn.tiles)
        ranked.push_back({rank(c), c});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PlainMove> moves;
    if (turn.finishShown) moves.push_back({true, {}});
    for (const auto& [r, c] : ranked)
        moves.push_back({false, c});
    return moves;
}

}  // namespace vl
