/*
 * Builds a random map in two grids, one for the ground and one for what stands on it.
 * GenerateLevel clears both and runs the steps in a fixed order, since each reads what the earlier
 * ones laid: the path may cross water, obstacles keep to plain ground, and finds, enemies and
 * challenges take cells still unused. Most steps gather candidate cells, repeat the favoured ones
 * as a weight, and draw from that list.
 */
#include "rules/MapGenerator.hpp"

#include <algorithm>

#include "platform/core/Random.hpp"

namespace vl {

namespace {

bool IsRoyalEdge(Cell c) {
    return c.x == 0 || c.x == 6 || c.y == 0 || c.y == 6;
}

}  // namespace

MapGenerator::MapGenerator(Random& random, MapGenInputs inputs)
    : DoodadDensity(inputs.doodadDensity), random_(random), inputs_(inputs) {}

// An empty range returns lo without drawing. PickIndex on an empty list therefore gives 0, which
// is no valid index, so its callers must make sure the list has entries.
std::int32_t MapGenerator::Draw(std::int32_t lo, std::int32_t hi) {
    return hi < lo ? lo : random_.IntInclusive(lo, hi);
}

std::size_t MapGenerator::PickIndex(const Candidates& list) {
    return static_cast<std::size_t>(Draw(0, static_cast<std::int32_t>(list.size()) - 1));
}

// A cell may be listed several times to weight it, so every copy must go or it could be picked
// again.
void MapGenerator::RemoveAll(Candidates& list, Cell c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

void MapGenerator::GenerateLevel() {
    LayoutLayer.Fill(MapCode::Plain);
    InteractLayer.Fill(MapCode::Nothing);
    restarts = 0;
    AddWater();
    CreatePath();
    AddDoodads();
    AddPOI();
    AddEnemies();
    AddChallenges();
}

void MapGenerator::AddWater() {
    const std::int32_t r = Draw(1, 100);
    if (r <= 10)
        CreateLake();
    else if (r <= 20)
        CreatePond();
}

// A ring of water around a one-cell island, with one way in that never opens onto the edge.
void MapGenerator::CreateLake() {
    // At most 4, so that the ring's third column and row end at 6, the last on the board.
    const int a = Draw(0, 4);
    const int b = Draw(0, 4);
    for (int x = a; x <= a + 2; ++x)
        for (int y = b; y <= b + 2; ++y)
            if (x != a + 1 || y != b + 1) LayoutLayer.Set(x, y, MapCode::Water);
    // A side on the board's edge offers no gap. Opposite sides cannot both lie there, so at least
    // two gaps remain: a = 0 and b = 0 leave (2,1) and (1,2).
    std::vector<Cell> gaps;
    if (a != 0) gaps.push_back({a, b + 1});
    if (a != 4) gaps.push_back({a + 2, b + 1});
    if (b != 0) gaps.push_back({a + 1, b});
    if (b != 4) gaps.push_back({a + 1, b + 2});
    LayoutLayer.Set(gaps[PickIndex(gaps)], MapCode::Plain);
}

void MapGenerator::CreatePond() {
    const int a = Draw(0, 5);
    const int b = Draw(0, 5);
    for (int x = a; x <= a + 1; ++x)
        for (int y = b; y <= b + 1; ++y)
            LayoutLayer.Set(x, y, MapCode::Water);
}

void MapGenerator::CreatePath() {
    RoyalPath.clear();
    Exit = {-1, -1};
    const int qx = Draw(1, 4);
    QStartPos = {qx, 0};
    LayoutLayer.Set(QStartPos, MapCode::Path);
    const Cell first{qx, 1};
    Cell cur = first;
    LayoutLayer.Set(cur, MapCode::Path);
    RoyalPath.push_back(cur);

    // Kept after the two starting cells are laid, so a restart retains them and brings back water
    // that the failed walk had paved over.
    const MapGrid kept = LayoutLayer;
    std::vector<Cell> steps;
    int counter = 0;
    while (cur.x != 0 && cur.x != 6) {
        ++counter;
        const Cell next = PickNextPathTile(cur.x, cur.y, counter, MapCode::Path);
        if (next.x == -1) {
            ++restarts;
            CopyLayout(kept, LayoutLayer);
            cur = first;
            RoyalPath.assign(1, first);
            steps.clear();
            counter = 0;
            continue;
        }
        cur = next;
        LayoutLayer.Set(cur, MapCode::Path);
        RoyalPath.push_back(cur);
        steps.push_back(cur);
        if (IsRoyalEdge(cur)) Exit = cur;
        if (cur.y == 0 || cur.y == 6) break;
    }
    // The post is two cells before the exit on long paths, the cell before it on short ones.
    const std::size_t n = steps.size();
    // Steps onto the edge are refused before ply 6, so n is at least 6 and the index valid. With n
    // = 11 this is steps[8], with n = 6 steps[4].
    BlackGuardPos = steps[n >= 11 ? n - 3 : n - 2];
}

Cell MapGenerator::PickNextPathTile(int curX, int curY, int ply, char pathChar) {
    struct Option {
        Cell cell;
        bool allowed;
        Cell beyond[3];  // cells that must not already be path
    };
    // For the first five steps the path must stay within 1 to 5 on both axes; from the sixth on it
    // may enter the edge, which ends it.
    const bool late = ply >= 6;
    const Option options[4] = {
        {{curX, curY + 1}, curY < 5 || late, {{curX, curY + 2}, {curX - 1, curY + 1}, {curX + 1, curY + 1}}},
        {{curX, curY - 1}, curY > 1 || late, {{curX, curY - 2}, {curX - 1, curY - 1}, {curX + 1, curY - 1}}},
        {{curX + 1, curY}, curX < 5 || late, {{curX + 2, curY}, {curX + 1, curY - 1}, {curX + 1, curY + 1}}},
        {{curX - 1, curY}, curX > 1 || late, {{curX - 2, curY}, {curX - 1, curY - 1}, {curX - 1, curY + 1}}},
    };
    std::vector<Cell> candidates;
    for (const Option& o : options) {
        const char code = LayoutLayer.At(o.cell);
        if (!o.allowed || code == MapCode::kOffBoard || code == pathChar) continue;
        // The beyond cells are the target's other three neighbours. Rejecting a target with path
        // there keeps the path from touching itself.
        if (std::any_of(std::begin(o.beyond), std::end(o.beyond),
                        [&](Cell c) { return LayoutLayer.At(c) == pathChar; }))
            continue;
        candidates.push_back(o.cell);
    }
    if (candidates.empty()) return {-1, -1};
    return candidates[PickIndex(candidates)];
}

void MapGenerator::AddDoodads() {
    // The target starts at 4 or more: a density of 1 gives 4 for either draw, a density of 2 gives
    // 6 or 8.
    std::int32_t target = std::max(Draw(3, 4) * DoodadDensity, 4);
    const int qx = QStartPos.x;
    Candidates list;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            if (LayoutLayer.At(x, y) != MapCode::Plain) continue;
            // The roster's row beside the Queen stays open, and so does the rest of its column.
            if (y == QStartPos.y + 1 && x >= qx - 1 && x <= qx + 1) break;
            const TileProfile p(x, y, LayoutLayer);
            if (p.NumOfPath >= 3) {
                LayoutLayer.Set(x, y, MapCode::Doodad);
                --target;
                continue;
            }
            const bool waterAcross = (p.N == MapCode::Water && p.S == MapCode::Water) ||
                                     (p.E == MapCode::Water && p.W == MapCode::Water);
            // The lake's gap has water on two opposite sides and its island on three, so neither
            // gets an obstacle that would shut the way in.
            if (waterAcross || p.NumOfWater > 2) continue;
            // A cell gets one entry, two more beside two path cells and two more on the x = 0 or y
            // = 6 edge, so from one to five.
            Add(list, {x, y}, 1 + (p.NumOfPath == 2 ? 2 : 0) + (x == 0 || y == 6 ? 2 : 0));
        }
    for (std::int32_t i = 0; i < target && !list.empty(); ++i) {
        const std::size_t k = PickIndex(list);
        LayoutLayer.Set(list[k], MapCode::Doodad);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

void MapGenerator::AddPOI() {
    const int qx = QStartPos.x;
    Candidates general, camps;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) {
            if (LayoutLayer.At(x, y) != MapCode::Plain) continue;
            if (y == 1 && (x == qx - 1 || x == qx + 1)) continue;
            const std::int32_t c = TileProfile(x, y, LayoutLayer).Closed();
            if (c == 4) continue;
            // A count of 3 gets six entries, a count of 2 gets two and a lower one a single entry.
            Add(general, {x, y}, c == 3 ? 6 : c == 2 ? 2 : 1);
            if (LayoutLayer.At(x, y + 1) == MapCode::Plain && LayoutLayer.At(x + 1, y) == MapCode::Plain &&
                LayoutLayer.At(x + 1, y + 1) == MapCode::Plain)
                camps.push_back({x, y});
        }
    // One chance in ten, and no draw is made when no corner fits. The four camp cells leave the
    // general list so that treasure and powerups stay off them.
    if (!camps.empty() && Draw(0, 9) == 0) {
        const Cell corner = camps[PickIndex(camps)];
        for (Cell c : {corner, Cell{corner.x, corner.y + 1}, Cell{corner.x + 1, corner.y},
                       Cell{corner.x + 1, corner.y + 1}})
            RemoveAll(general, c);
        InteractLayer.Set(corner, MapCode::Camp);
    }
    auto place = [&](char code) {
        if (general.empty()) return false;
        const Cell c = general[PickIndex(general)];
        RemoveAll(general, c);
        InteractLayer.Set(c, code);
        return true;
    };
    if (!place(MapCode::Treasure)) return;
    const std::int32_t r = Draw(0, 99);
    // Of the 100 values, 0 to 5 give none, 6 to 94 one and 95 to 99 two.
    const int powerups = r <= 5 ? 0 : r <= 94 ? 1 : 2;
    for (int i = 0; i < powerups; ++i)
        if (!place(MapCode::Powerup)) return;
}

// A roster of 3 on map 18 gives 3 + 15 / 5 = 6. On map 23 the total is 7, which stands when the
// royal path has more than 8 cells and becomes 6 otherwise.
std::int32_t MapGenerator::EnemyCount(std::int32_t rosterSize, std::int32_t mapNum, std::size_t pathTiles) {
    // Wide arithmetic: a damaged save may hold any map number.
    const std::int64_t total =
        static_cast<std::int64_t>(rosterSize) + (static_cast<std::int64_t>(mapNum) - 3) / 5;
    if (total <= 0) return 1;
    if (total <= 6) return static_cast<std::int32_t>(total);
    return pathTiles > 8 ? 7 : 6;
}

std::int32_t MapGenerator::BossCount(std::int32_t mapNum, std::int32_t enemyCount) {
    // The first boss comes at map 4 and the second at map 14; the clamp keeps bosses within the
    // enemy total.
    const std::int64_t bosses = (static_cast<std::int64_t>(mapNum) + 6) / 10;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(bosses, 0, enemyCount));
}

void MapGenerator::AddEnemies() {
    Candidates list;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 2; y < kBoardSize; ++y) {
            const char layout = LayoutLayer.At(x, y);
            if (layout != MapCode::Plain && layout != MapCode::Path) continue;
            if (InteractLayer.At(x, y) != MapCode::Nothing) continue;
            if (TileProfile(x, y, LayoutLayer).Closed() == 4) continue;
            Add(list, {x, y}, y - 1);  // enemies tend to stand far from the Queen's start
        }
    if (list.empty()) return;
    const std::int32_t count = EnemyCount(inputs_.rosterSize, inputs_.mapNum, RoyalPath.size());
    const std::int32_t bosses = BossCount(inputs_.mapNum, count);
    auto place = [&](char code) {
        if (list.empty()) return false;
        const Cell c = list[PickIndex(list)];
        RemoveAll(list, c);
        InteractLayer.Set(c, code);
        return true;
    };
    bool blackguardPlaced = false;
    for (std::int32_t i = 0; i < bosses; ++i) {
        // Index 0 stands for the blackguard, so once he is placed the draw starts at 1. With a
        // single template that range is empty and Draw returns 1, an ordinary boss.
        const std::int32_t k = Draw(blackguardPlaced ? 1 : 0, inputs_.bossTemplates - 1);
        if (k == 0) {
            // At most one blackguard, always on his post on the royal path.
            RemoveAll(list, BlackGuardPos);
            InteractLayer.Set(BlackGuardPos, MapCode::Blackguard);
            blackguardPlaced = true;
        } else if (!place(MapCode::Boss)) {
            return;
        }
    }
    // Bosses count toward the total, so just the remainder become regular enemies.
    for (std::int32_t i = bosses; i < count; ++i)
        if (!place(MapCode::Enemy)) return;
}

void MapGenerator::AddChallenges() {
    const std::int32_t a = ChallengeThreshold(DoodadDensity);
    if (a < 0) return;
    const std::int32_t r = Draw(1, 100);
    // With a threshold of 10, rolls of 1 to 10 give one challenge, 11 to 15 two, 16 three and the
    // rest none.
    const int count = r <= a ? 1 : r <= a + 5 ? 2 : r == a + 6 ? 3 : 0;
    Candidates list;
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 2; y < kBoardSize; ++y) {
            if (LayoutLayer.At(x, y) != MapCode::Plain || InteractLayer.At(x, y) != MapCode::Nothing)
                continue;
            const TileProfile p(x, y, LayoutLayer);
            const bool betweenObstacles = (p.N == MapCode::Doodad && p.S == MapCode::Doodad) ||
                                          (p.E == MapCode::Doodad && p.W == MapCode::Doodad);
            // A cell between two opposite obstacles is entered five times and so favoured over
            // open ground.
            Add(list, {x, y}, betweenObstacles ? 5 : 1);
        }
    for (int i = 0; i < count && !list.empty(); ++i) {
        const Cell c = list[PickIndex(list)];
        RemoveAll(list, c);
        InteractLayer.Set(c, MapCode::Challenge);
    }
}

}  // namespace vl
