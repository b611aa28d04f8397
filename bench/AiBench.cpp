// The opponents' decisions on a crowded board: one enemy choosing its tile, a whole enemy phase
// of seven, and the same phase asked through the components, which copy the board first.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchEngine.hpp"
#include "ai/EnemyAI.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "rules/BoardView.hpp"
#include "rules/EnemyDecision.hpp"
#include "units/BoardCapture.hpp"
#include "units/UnitScript.hpp"

namespace vl {
namespace {

struct Piece {
    const char* tag;
    const char* unitClass;
    Cell at;
};

// A full map: the Queen in a corner behind her guard, obstacles, a powerup and seven enemies
// out of reach of anyone, so every one of them searches its way toward her.
const std::vector<Piece>& FullMap() {
    static const std::vector<Piece> pieces{
        {"Queen", "queen", {1, 1}},
        {"PlayerUnit", "knight", {2, 3}},
        {"PlayerUnit", "ranger", {3, 1}},
        {"PlayerUnit", "dragoon", {1, 4}},
        {"PlayerUnit", "civilian", {4, 3}},
        {"Doodad", "", {3, 3}},
        {"Doodad", "", {2, 5}},
        {"Doodad", "", {5, 2}},
        {"Doodad", "", {0, 4}},
        {"Doodad", "", {4, 0}},
        {"Doodad", "", {5, 4}},
        {"Powerup", "", {6, 1}},
        {"EnemyUnit", "thug", {6, 6}},
        {"EnemyUnit", "knight", {6, 4}},
        {"EnemyUnit", "spearman", {4, 6}},
        {"EnemyUnit", "dragoon", {6, 3}},
        {"EnemyUnit", "reaper", {5, 6}},
        {"EnemyUnit", "berserker", {6, 0}},
        {"EnemyUnit", "assassin", {3, 6}},
    };
    return pieces;
}

std::vector<Piece> Enemies() {
    std::vector<Piece> enemies;
    for (const Piece& p : FullMap())
        if (std::string(p.tag) == "EnemyUnit") enemies.push_back(p);
    return enemies;
}

BoardView FullMapView(bool queenWalledIn) {
    BoardView view;
    for (auto& column : view.cells)
        for (CellView& cell : column)
            cell.exists = cell.walkable = true;
    for (const Piece& p : FullMap()) {
        PieceView piece;
        piece.tag = p.tag;
        piece.unitClass = p.unitClass;
        piece.personality = Personality::Aggressive;
        view.cells[p.at.x][p.at.y].occupant = piece;
    }
    // Walls round the Queen's corner: nobody can reach her, so each search covers the whole board.
    if (queenWalledIn)
        for (Cell c : {Cell{0, 2}, Cell{1, 2}, Cell{2, 2}, Cell{2, 1}, Cell{2, 0}})
            view.cells[c.x][c.y].walkable = false;
    return view;
}

// One decision, by enemy: Arg(i) is the i-th enemy of the map; Arg(1) of the second family is the
// Queen walled in.
void BM_EnemyDecision(benchmark::State& state) {
    const BoardView view = FullMapView(state.range(1) != 0);
    const Piece enemy = Enemies()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(enemy.unitClass);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecideEnemyTile(view, enemy.at, enemy.unitClass, Personality::Aggressive));
}
BENCHMARK(BM_EnemyDecision)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A berserker whose Queen no chain of rays can reach, on a crowded board: the search that
// queues the most nodes among many random boards.
void BM_EnemyDecisionUnreachableQueen(benchmark::State& state) {
    BoardView view;
    for (auto& column : view.cells)
        for (CellView& cell : column)
            cell.exists = cell.walkable = true;
    // Rows from by = 6 down to 0; columns bx = 0 to 6.
    const char* rows[] = {"......D", "......P", ".......", ".PD..D.", ".D.....", "DD.....", "PQD.E.P"};
    for (int r = 0; r < kBoardSize; ++r)
        for (int x = 0; x < kBoardSize; ++x) {
            const char code = rows[r][x];
            if (code == '.') continue;
            PieceView piece;
            piece.tag = code == 'D'   ? "Doodad"
                        : code == 'P' ? "PlayerUnit"
                        : code == 'Q' ? "Queen"
                                      : "EnemyUnit";
            view.cells[x][kBoardSize - 1 - r].occupant = piece;
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(DecideEnemyTile(view, {4, 0}, "berserker", Personality::Assassin));
}
BENCHMARK(BM_EnemyDecisionUnreachableQueen)->Unit(benchmark::kMicrosecond);

// Seven enemies deciding one after another on the same board.
void BM_EnemyPhaseOfSeven(benchmark::State& state) {
    const BoardView view = FullMapView(state.range(0) != 0);
    const std::vector<Piece> enemies = Enemies();
    for (auto _ : state)
        for (const Piece& e : enemies)
            benchmark::DoNotOptimize(DecideEnemyTile(view, e.at, e.unitClass, Personality::Aggressive));
}
BENCHMARK(BM_EnemyPhaseOfSeven)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same phase through EnemyAI::SelectTile on a scene: each enemy copies the board and decides.
class SceneMap {
public:
    SceneMap() {
        engine_ = bench::MakeEngine();
        if (!engine_->LoadSceneNow("Sandbox")) return;
        engine_->Step(1.0f / 60);
        Scene& scene = engine_->scene();
        board_ = scene.FindObjectOfType<SimpleBoard>();
        for (const Piece& p : FullMap()) {
            const std::string tag = p.tag;
            const char* path = tag == "Queen"        ? "Prefabs/Units/Queen"
                               : tag == "PlayerUnit" ? "Prefabs/Units/PlayerUnit"
                               : tag == "EnemyUnit"  ? "Prefabs/Units/EnemyUnit"
                               : tag == "Doodad"     ? "Prefabs/Doodads/Rock"
                                                     : "Prefabs/Powerups/Powerup";
            const ObjectTemplate* t = engine_->resources().Template(path);
            if (!t) continue;
            ObjectRef o = scene.Instantiate(*t, Vec3(BoardToWorld({float(p.at.x), float(p.at.y)})));
            if (auto* unit = o->GetComponent<UnitScript>()) unit->unitClass = p.unitClass;
            if (tag == "EnemyUnit") enemies_.push_back(o->GetComponent<EnemyAI>());
            placed_.push_back(o);
        }
        scene.RunStarts();
        for (ObjectRef o : placed_)
            board_->PlacePieceOnBoard(o);
    }
    bool ok() const { return board_ && enemies_.size() == 7; }
    SimpleBoard& board() { return *board_; }
    const std::vector<EnemyAI*>& enemies() const { return enemies_; }

private:
    std::unique_ptr<Engine> engine_;
    SimpleBoard* board_ = nullptr;
    std::vector<ObjectRef> placed_;
    std::vector<EnemyAI*> enemies_;
};

void BM_EnemyPhaseOfSevenFromScene(benchmark::State& state) {
    SceneMap map;
    if (!map.ok()) {
        state.SkipWithError("the sandbox map did not build");
        return;
    }
    for (auto _ : state)
        for (EnemyAI* ai : map.enemies())
            if (UnitScript* unit = ai->object().GetComponent<UnitScript>())
                benchmark::DoNotOptimize(unit->AISelectTile(map.board()));
}
BENCHMARK(BM_EnemyPhaseOfSevenFromScene)->Unit(benchmark::kMicrosecond);

// Copying the board alone, as every component's question does.
void BM_CaptureBoard(benchmark::State& state) {
    SceneMap map;
    if (!map.ok()) {
        state.SkipWithError("the sandbox map did not build");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CaptureBoard(map.board()));
}
BENCHMARK(BM_CaptureBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vl
