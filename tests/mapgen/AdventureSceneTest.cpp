// The adventure scenes built from a run: tiles, pieces and roster as the grids say, the same map
// for the same run, and the story maps' roster initializer.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestEngine.hpp"
#include "ai/QueenAI.hpp"
#include "board/DoodadScript.hpp"
#include "board/SimpleBoard.hpp"
#include "events/TrapScript.hpp"
#include "mapgen/LevelInitializer.hpp"
#include "mapgen/RandLevelGenerator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "platform/storage/MemoryStorage.hpp"
#include "presentation/LevelSoundManager.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"
#include "turns/GameMaster.hpp"
#include "units/UnitScript.hpp"

namespace vl {
namespace {

// Loads one adventure scene for a given run. The run goes into the global Game before the scene
// loads, because the map, the pieces and the roster are built from it. One frame is stepped before
// the pointers are looked up, so the tests see a finished board. gen and gm point into the
// engine's scene and must not outlive it. Game::current is shared, so two of these must not be
// alive together.
struct AdventureScene {
    std::unique_ptr<Engine> engine = test::MakeEngine();
    RandLevelGenerator* gen = nullptr;
    GameMaster* gm = nullptr;

    explicit AdventureScene(Player run, const std::string& scene = "RandLevel") {
        Game::Create().player = std::move(run);
        EXPECT_TRUE(engine->LoadSceneNow(scene));
        engine->Step(1.0f / 60);
        gen = engine->scene().FindObjectOfType<RandLevelGenerator>();
        gm = engine->scene().FindObjectOfType<GameMaster>();
    }
    // Drops the global run, so that the next scene or test does not start with this one.
    ~AdventureScene() { Game::current.reset(); }
    // The column comes first, then the row, as in the grids' At(x, y). The indices are used as
    // they are, so both must lie in 0 to kBoardSize - 1.
    TileScript& Tile(int x, int y) { return *gm->Board->Tiles[x][y]; }
    // Gives null for an empty tile, so the tests check the result before they read its tag.
    SceneObject* OccupantAt(int x, int y) { return Tile(x, y).Occupant.Get(); }
};

// Builds a run of game type 1. The roster is added in the order given, and that order matters: it
// decides which cell a soldier starts on.
Player AdventureRun(std::int32_t seed, std::int32_t mapNum, std::vector<VorlanInfo> roster) {
    Player p;
    p.GameType = 1;
    p.Seed = seed;
    p.MapNum = mapNum;
    for (const VorlanInfo& v : roster)
        p.AddVorlans(v.Class, v.Power);
    return p;
}

// Classes and strengths all differ, so a swapped pair or a strength given to the wrong soldier
// shows up in the comparison.
const std::vector<VorlanInfo> kRoster = {{"knight", 4}, {"ranger", 3}, {"dragoon", 5}};

// Reads the two grids cell by cell and checks that the scene has the matching tile or piece, then
// checks the roster, the Queen's path, the exit and the water traps.
TEST(AdventureSceneTest, TheBoardShowsWhatTheGridsSay) {
    for (std::int32_t seed : {1, 2, 3, 40, 77}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The map number comes from the seed: 1, 2, 3, 40 and 77 give maps 2, 3, 4, 5 and 6. For
        // seed 40, 40 % 9 is 4, plus 1 makes map 5.
        AdventureScene s(AdventureRun(seed, 1 + seed % 9, kRoster));
        ASSERT_TRUE(s.gen && s.gm);
        // QStartPos is a position rather than a cell, so it is cut down to whole numbers before it
        // is compared with x and y.
        const Cell queen = TruncateToCell(s.gen->QStartPos);
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) {
                // The same letter can mean different things in the two grids. A 'w' in LayoutLayer
                // is water ground, while a 'w' in InteractLayer marks the cell of a WaterTrap.
                const char ground = s.gen->LayoutLayer.At(x, y), what = s.gen->InteractLayer.At(x, y);
                TileScript& tile = s.Tile(x, y);
                SceneObject* on = s.OccupantAt(x, y);
                if (ground == 'w') {
                    EXPECT_FALSE(tile.IsWalkable);
                    EXPECT_TRUE(tile.IsWater);
                }
                if (ground == 'x') {
                    EXPECT_TRUE(tile.IsWalkable && !tile.IsWater);
                }
                if (ground == 'd') {
                    ASSERT_TRUE(on) << x << "," << y;
                    EXPECT_EQ(on->Tag(), "Doodad");
                    // The cell one column down and one row up decides the height. A doodad at (4,
                    // 3) looks at (3, 4): 'x' or '.' there makes it Short, and other codes make it
                    // Tall.
                    const char behind = s.gen->LayoutLayer.At(x - 1, y + 1);
                    const HeightLvl height =
                        behind == 'x' || behind == '.' ? HeightLvl::Short : HeightLvl::Tall;
                    EXPECT_EQ(on->GetComponent<DoodadScript>()->MyHeight, height);
                }
                // The three codes are told apart in the grid but share one tag on the board, so
                // the check goes no further than EnemyUnit.
                const bool unitCode = what == 'e' || what == 'b' || what == 'g';
                if (unitCode) {
                    ASSERT_TRUE(on) << x << "," << y;
                    EXPECT_EQ(on->Tag(), "EnemyUnit");
                }
                if (what == 't' || what == 'p') {
                    ASSERT_TRUE(on) << x << "," << y;
                    EXPECT_EQ(on->Tag(), "Powerup");
                }
                if (Cell{x, y} == queen) {
                    ASSERT_TRUE(on);
                    EXPECT_EQ(on->Tag(), "Queen");
                }
            }
        // The roster in front of the Queen, with the strengths it carried over.
        const Cell cells[3] = {{queen.x, 1}, {queen.x - 1, 1}, {queen.x + 1, 1}};
        for (int i = 0; i < 3; ++i) {
            SceneObject* on = s.OccupantAt(cells[i].x, cells[i].y);
            ASSERT_TRUE(on && on->CompareTag("PlayerUnit")) << "roster entry " << i;
            const auto* unit = on->GetComponent<UnitScript>();
            EXPECT_EQ(unit->unitClass, kRoster[i].Class);
            // Str and MaxStr both come from the carried power. A soldier who arrives with 3
            // therefore has 3 as the maximum too.
            EXPECT_EQ(unit->Str, kRoster[i].Power);
            EXPECT_EQ(unit->MaxStr, kRoster[i].Power);
        }
        EXPECT_EQ(s.gm->PlayerUnits.size(), 3u);
        // The Queen's royal path is the generated one.
        const auto* ai = s.gm->Queen->object().GetComponent<QueenAI>();
        // One frame after loading, the Queen has not used up a cell yet, so what remains is still
        // the whole path.
        EXPECT_EQ(ai->RemainingCells(), s.gen->RoyalPath);
        // The map is won where the path ends; each challenge floods its own tile.
        const auto* exit = s.engine->scene().Find("WinTrap")->GetComponent<TrapScript>();
        ASSERT_TRUE(exit && exit->Tile);
        EXPECT_EQ(SimpleBoard::CellOf(*exit->Tile), s.gen->RoyalPath.back());
        // This checks from trap to grid: a trap must stand on a 'w'. A map with no water trap
        // passes the loop untouched.
        for (WaterTrap* trap : s.engine->scene().FindObjectsOfType<WaterTrap>()) {
            ASSERT_TRUE(trap->Tile && trap->GM);
            const Cell c = SimpleBoard::CellOf(*trap->Tile);
            EXPECT_EQ(s.gen->InteractLayer.At(c), 'w');
        }
    }
}

TEST(AdventureSceneTest, OneRunGivesOneMapAndTheNextMapNumberAnother) {
    // Joins both grids, column by column, into one string, so that two maps compare in one step.
    // The scene is destroyed when the lambda returns. That clears the global run before the next
    // call builds its own, whichever argument the compiler evaluates first.
    auto grids = [](Player run) {
        AdventureScene s(std::move(run));
        std::string all;
        for (int x = 0; x < kBoardSize; ++x)
            all += s.gen->LayoutLayer.Column(x) + s.gen->InteractLayer.Column(x);
        return all;
    };
    EXPECT_EQ(grids(AdventureRun(500, 2, kRoster)), grids(AdventureRun(500, 2, kRoster)));
    // One number changes at a time, first the map and then the seed, so that each is shown to
    // alter the grids by itself.
    EXPECT_NE(grids(AdventureRun(500, 2, kRoster)), grids(AdventureRun(500, 3, kRoster)));
    EXPECT_NE(grids(AdventureRun(500, 2, kRoster)), grids(AdventureRun(501, 2, kRoster)));
}

TEST(AdventureSceneTest, LandscapeAndEnemyLevelFollowTheMapNumber) {
    // The level in these rows fits 3 + (map - 1) / 5 in whole numbers: map 5 gives 3, map 9 gives
    // 4, map 26 gives 8. The landscape turns one map earlier, with map / 5: even is Forest with
    // density 4, odd is Plains with density 1. Map 5 therefore already counts as Plains while its
    // enemies are still at level 3. Maps 5 and 10 are towns and take the town's ground.
    struct Case {
        int map, density, level;
        const char* music;
        const char* ground;
    } cases[] = {{1, 4, 3, "Forest", "Tiles/ForestTiles"},  {4, 4, 3, "Forest", "Tiles/ForestTiles"},
                 {5, 1, 3, "Plains", "Tiles/TownTiles"},    {9, 1, 4, "Plains", "Tiles/PlainsTiles"},
                 {10, 4, 4, "Forest", "Tiles/TownTiles"},   {16, 1, 6, "Plains", "Tiles/PlainsTiles"},
                 {21, 4, 7, "Forest", "Tiles/ForestTiles"}, {26, 1, 8, "Plains", "Tiles/PlainsTiles"}};
    for (const Case& c : cases) {
        // The test picks the scene itself: multiples of five load RandTown, the others RandLevel.
        AdventureScene s(AdventureRun(3, c.map, kRoster), c.map % 5 == 0 ? "RandTown" : "RandLevel");
        EXPECT_EQ(s.gen->DoodadDensity, c.density) << "map " << c.map;
        EXPECT_EQ(s.gen->enemyPowerLevel, c.level) << "map " << c.map;
        EXPECT_EQ(s.gen->MusicTrack, c.music) << "map " << c.map;
        const auto* sound = s.engine->scene().Find("AmbientSound")->GetComponent<LevelSoundManager>();
        // The track chosen by the generator must also reach the sound manager, which keeps a field
        // of its own.
        EXPECT_EQ(sound->MusicTrack, c.music) << "map " << c.map;
        // The town's own tune is left to a piper in the square, among the ambient sounds.
        const bool piper =
            std::any_of(sound->AmbientSounds.begin(), sound->AmbientSounds.end(),
                        [](const Ref<AudioSource>& a) { return a && a->object().Name() == "TownPiper"; });
        EXPECT_EQ(piper, c.map % 5 == 0) << "map " << c.map;
        // Stops here if the list is empty, since the next line reads its first entry.
        ASSERT_FALSE(s.gen->TileForestSprites.empty());
        EXPECT_EQ(s.gen->TileForestSprites[0]->sheet->path, c.ground) << "map " << c.map;
    }
}

TEST(AdventureSceneTest, ARosterOfTwoLeavesTheRightHandCellFreeAndExtraSoldiersFindRoom) {
    {
        // Entry 0, the ranger, takes the middle cell and entry 1, the knight, the left one. Nobody
        // is left for the right.
        AdventureScene s(AdventureRun(8, 2, {{"ranger", 3}, {"knight", 4}}));
        const int qx = static_cast<int>(s.gen->QStartPos.x);
        ASSERT_TRUE(s.OccupantAt(qx - 1, 1));
        EXPECT_EQ(s.OccupantAt(qx - 1, 1)->GetComponent<UnitScript>()->unitClass, "knight");
        SceneObject* right = s.OccupantAt(qx + 1, 1);
        // The cell need not be empty. The map may have put another piece there, so the check rules
        // out a player's unit and nothing more.
        EXPECT_TRUE(!right || !right->CompareTag("PlayerUnit"));
    }
    {
        // Five soldiers are two more than the three cells in front of the Queen, so the last two
        // must be given other tiles.
        AdventureScene s(
            AdventureRun(8, 2, {{"knight", 4}, {"ranger", 3}, {"knight", 4}, {"duelist", 2}, {"priest", 6}}));
        EXPECT_EQ(s.gm->PlayerUnits.size(), 5u) << "every soldier stands on a tile of its own";
        // A class without an adventure template comes as a knight, with its strength.
        bool sawPriestStrength = false;
        for (const auto& u : s.gm->PlayerUnits) {
            // No other soldier in this roster has strength 6, so a knight with 6 can only be the
            // priest.
            sawPriestStrength |= u->Str == 6 && u->unitClass == "knight";
            EXPECT_TRUE(s.gm->Board->TileFromPiece(u->objectRef()));
        }
        EXPECT_TRUE(sawPriestStrength);
    }
}

TEST(AdventureSceneTest, WithoutAGameTheMapBringsItsOwnRoster) {
    // Clears a run that an earlier test may have left, which would otherwise be used instead of
    // the map's own roster.
    Game::current.reset();
    auto engine = test::MakeEngine();
    ASSERT_TRUE(engine->LoadSceneNow("RandLevel"));
    engine->Step(1.0f / 60);
    ASSERT_TRUE(Game::current);
    // A reference into the current game. It is valid until the reset at the end of the test.
    const VorlanList& roster = Game::current->player.Vorlans;
    ASSERT_EQ(roster.size(), 3u);
    EXPECT_EQ(roster[0], (VorlanInfo{"ranger", 3}));
    EXPECT_EQ(roster[1], (VorlanInfo{"knight", 4}));
    EXPECT_EQ(engine->scene().FindObjectOfType<GameMaster>()->PlayerUnits.size(), 3u);
    Game::current.reset();
}

TEST(AdventureSceneTest, TheTownIsDressedAsATown) {
    AdventureScene s(AdventureRun(4, 5, kRoster), "RandTown");
    ASSERT_TRUE(s.gen);
    ASSERT_FALSE(s.gen->TileForestSprites.empty());
    EXPECT_EQ(s.gen->TileForestSprites[0]->sheet->path, "Tiles/TownTiles");
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            if (s.gen->LayoutLayer.At(x, y) == 'x' && s.gen->InteractLayer.At(x, y) == 'x') {
                // Looks at plain cells, with 'x' in both grids. The check excludes the forest
                // sheet rather than naming the town's, so other sheets may appear among the tiles.
                const auto* sprite = s.Tile(x, y).object().GetComponent<SpriteRenderer>()->sprite;
                ASSERT_TRUE(sprite);
                EXPECT_NE(sprite->sheet->path, "Tiles/ForestTiles");
            }
}

// A story map's start: three start tiles and one player template.
class StoryStartTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = test::MakeEngine();

    // Sets up the smallest scene the initializer works in and runs one frame. By the time it
    // returns, a run in Game::current has been saved, or a saved run has been loaded if there was
    // none. Placing the soldiers is left to LoadVorlans, so a test can change the start tiles in
    // between. The game or the saved file must therefore be ready before this call.
    LevelInitializer& Build() {
        Scene& scene = engine->scene();
        scene.CreateObject("Viri")->SetTag("ViriGroup");
        ObjectRef o = scene.CreateObject("LevelInitializer");
        auto& init = o->AddComponent<LevelInitializer>();
        init.PlayerUnit = engine->resources().Template("Prefabs/Units/PlayerUnit");
        const ObjectTemplate* tile = engine->resources().Template("Prefabs/Board/Tile");
        // Pointers to the three fields let one loop fill them. Tile i stands on cell (1 + i, 2),
        // so the second start tile is on (2, 2).
        Ref<TileScript>* starts[3] = {&init.Unit1StartTile, &init.Unit2StartTile, &init.Unit3StartTile};
        for (int i = 0; i < 3; ++i)
            *starts[i] =
                scene.Instantiate(*tile, Vec3(BoardToWorld({1.0f + i, 2})))->GetComponent<TileScript>();
        engine->Step(1.0f / 60);
        return init;
    }
    void TearDown() override { Game::current.reset(); }
};

TEST_F(StoryStartTest, EnteringTheMapSavesAndPlacesTheFirstThree) {
    Game::Create().player.MapNum = 6;
    // Four soldiers for three start tiles: the duelist is the one left out. The capital in
    // "Ranger" checks that the unit's class comes out in lower case.
    for (const char* c : {"knight", "Ranger", "peasant", "duelist"})
        Game::current->player.AddVorlans(c, 5);
    LevelInitializer& init = Build();
    EXPECT_TRUE(SaveLoad::LoadPlayer(engine->storage())) << "the run file is written on entering";
    EXPECT_TRUE(engine->storage().Exists(std::string(SaveLoad::SaveMetaFileName)));
    init.LoadVorlans();
    engine->Step(1.0f / 60);
    auto units = engine->scene().FindAllWithTag("PlayerUnit");
    ASSERT_EQ(units.size(), 3u) << "story maps place no more than three";
    EXPECT_EQ(units[0]->GetComponent<UnitScript>()->unitClass, "knight");
    EXPECT_EQ(units[1]->GetComponent<UnitScript>()->unitClass, "ranger");
    EXPECT_EQ(units[2]->GetComponent<UnitScript>()->unitClass, "peasant");
    EXPECT_EQ(units[2]->GetComponent<UnitScript>()->Str, 5);
    // The second soldier stands on the second start tile, which Build put on this cell.
    EXPECT_EQ(CellOfWorld(units[1]->Position().xy()), (Cell{2, 2}));
}

TEST_F(StoryStartTest, WithoutAGameTheSavedRunIsLoaded) {
    Game::Create().player.MapNum = 9;
    Game::current->player.AddVorlans("duelist", 3);
    ASSERT_TRUE(SaveLoad::Save(engine->storage(), engine->log()));
    // With the game gone from memory, map number 9 can come back only from the engine's storage.
    Game::current.reset();
    LevelInitializer& init = Build();
    ASSERT_TRUE(Game::current);
    EXPECT_EQ(Game::current->player.MapNum, 9);
    init.Unit1StartTile = nullptr;  // a start tile left empty places nobody
    // The lone duelist belongs to the first start tile. With that one empty he is not moved to the
    // second or third, although both are free.
    init.LoadVorlans();
    EXPECT_TRUE(engine->scene().FindAllWithTag("PlayerUnit").empty());
}

}  // namespace
}  // namespace vl
