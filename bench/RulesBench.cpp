// Deciding a fight and building its steps, and showing one unit's choices: the work of a tap.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchEngine.hpp"
#include "board/SimpleBoard.hpp"
#include "platform/Engine.hpp"
#include "rules/BattleOutcome.hpp"
#include "rules/BoardPoint.hpp"
#include "rules/BoardView.hpp"
#include "turns/GameMaster.hpp"
#include "units/BoardCapture.hpp"
#include "units/BoardRules.hpp"
#include "units/UnitAction.hpp"

namespace vl {
namespace {

// The sandbox with a few units about, as a board in mid-map.
struct Board {
    std::unique_ptr<Engine> engine;
    GameMaster* gm = nullptr;
    SimpleBoard* board = nullptr;

    Board() {
        engine = bench::MakeEngine();
        if (!engine->LoadSceneNow("Sandbox")) return;
        engine->Step(1.0f / 60);
        gm = engine->scene().FindObjectOfType<GameMaster>();
        board = gm ? gm->Board.Get() : nullptr;
    }

    UnitScript& Put(const char* tag, const char* unitClass, int x, int y, int str) {
        Scene& scene = engine->scene();
        const char* path =
            std::string(tag) == "PlayerUnit" ? "Prefabs/Units/PlayerUnit" : "Prefabs/Units/EnemyUnit";
        ObjectRef o =
            scene.Instantiate(*engine->resources().Template(path), Vec3(BoardToWorld({float(x), float(y)})),
                              scene.FindWithTag("ViriGroup"));
        auto* unit = o->GetComponent<UnitScript>();
        unit->unitClass = unitClass;
        unit->Str = unit->MaxStr = str;
        scene.RunStarts();
        board->PlacePieceOnBoard(o);
        return *unit;
    }

    // Two armies of four facing each other.
    void Armies() {
        for (int y = 1; y < 6; y += 2) {
            Put("PlayerUnit", "knight", 1, y, 4);
            Put("EnemyUnit", "thug", 5, y, 3);
        }
    }

    // The armies, and a knight at (3,3) with a stronger thug just ahead of it.
    UnitScript& KnightFacingThug() {
        Armies();
        UnitScript& knight = Put("PlayerUnit", "knight", 3, 3, 3);
        Put("EnemyUnit", "thug", 3, 4, 5);
        return knight;
    }
};

void BM_DecideAndBuildAFight(benchmark::State& state) {
    Board b;
    if (!b.board) return state.SkipWithError("Sandbox scene did not load");
    UnitScript& knight = b.KnightFacingThug();
    UnitAction& action = *b.gm->unitAction;
    TileScript& target = *b.board->Tiles[3][4];
    for (auto _ : state) {
        action.Begin(knight, target);
        benchmark::DoNotOptimize(action.acts.size());
    }
}
BENCHMARK(BM_DecideAndBuildAFight);

// The decision alone, on a view copied once: what a forecast before a tap would cost.
void BM_DecideAFightOnACopiedView(benchmark::State& state) {
    Board b;
    if (!b.board) return state.SkipWithError("Sandbox scene did not load");
    UnitScript& knight = b.KnightFacingThug();
    const BoardView view = CaptureBoard(*b.board);
    const PieceView attacker = CapturePiece(knight.objectRef());
    for (auto _ : state)
        benchmark::DoNotOptimize(DecideBattle(view, attacker, {3, 3}, Cell{3, 3}, {3, 4}));
}
BENCHMARK(BM_DecideAFightOnACopiedView);

void BM_CaptureBoardView(benchmark::State& state) {
    Board b;
    if (!b.board) return state.SkipWithError("Sandbox scene did not load");
    b.Armies();
    for (auto _ : state)
        benchmark::DoNotOptimize(CaptureBoard(*b.board));
}
BENCHMARK(BM_CaptureBoardView);

// One unit's choices for the classes with the most to show.
void BM_HighlightChoices(benchmark::State& state, const char* unitClass) {
    Board b;
    if (!b.board) return state.SkipWithError("Sandbox scene did not load");
    b.Armies();
    UnitScript& unit = b.Put("PlayerUnit", unitClass, 3, 3, 3);
    unit.Statuses = {"loaded"};
    for (auto _ : state)
        HighlightAvailablePlayerMoves(*b.board, unit);
}
BENCHMARK_CAPTURE(BM_HighlightChoices, knight, "knight");
BENCHMARK_CAPTURE(BM_HighlightChoices, dragoon, "dragoon");
BENCHMARK_CAPTURE(BM_HighlightChoices, ranger, "ranger");
BENCHMARK_CAPTURE(BM_HighlightChoices, inquisitor, "inquisitor");

}  // namespace
}  // namespace vl
