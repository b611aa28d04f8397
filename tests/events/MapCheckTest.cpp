// The whole-map checks: a map that would load and then stall, or break the game's rules, is
// refused with its file, place and reason; what is only suspicious loads with a warning.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "SceneCheck.hpp"
#include "TestEngine.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "rules/BoardPoint.hpp"

namespace vl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives a "pos" value in world units: the cell goes through BoardToWorld first and z stays 0. Cell
// numbers written straight into "pos" name a different point, which is the fault the case "an
// enemy placed with cell numbers" provokes.
json At(int bx, int by) {
    const Vec2 w = BoardToWorld({static_cast<float>(bx), static_cast<float>(by)});
    return json::array({w.x, w.y, 0});
}

// Sets no tag and no components, so a case that assigns Piece(m, 2)["tag"] or ["components"] adds
// the key to the object instead of changing one already there.
json Unit(const std::string& templ, const std::string& id, int bx, int by) {
    return {{"template", templ}, {"id", id}, {"pos", At(bx, by)}};
}

// A small map that passes: the Queen walks row by = 3 from [0, 3] to her win on [6, 3]; a
// knight, a thug, a rock, a tree and an ambusher waiting off the board, untagged.
json BaseMap() {
    // Tiles go in column by column, x outside and y inside, so the tile of [x, y] has index x *
    // kBoardSize + y among the children. TileFields and the case that erases a tile count on this
    // order.
    json tiles = json::array();
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y)
            tiles.push_back({{"template", "Prefabs/Board/Tile"},
                             {"id", "tile" + std::to_string(x) + std::to_string(y)},
                             {"pos", At(x, y)},
                             {"components", {{{"type", "TileScript"}}}}});
    // The path leaves out [0, 3], where the Queen already stands, and holds the six cells [1, 3]
    // to [6, 3]. Its last cell has to be the cell of the WinTrap trigger below, or the base map is
    // itself refused.
    json path = json::array();
    for (int x = 1; x < kBoardSize; ++x)
        path.push_back({x, 3});
    json queen = Unit("Prefabs/Units/Queen", "queen", 0, 3);
    queen["components"] = {{{"type", "QueenAI"}, {"Path", path}}};
    // Created on a cell like the others, then moved by a raw world position. Its id is what the
    // first trigger's ambush step names. With a side's tag it would be refused as an ambusher, and
    // without that step it would draw a warning.
    json lurker = Unit("Prefabs/Enemies/Thug", "lurker", 0, 0);
    lurker["pos"] = json::array({-3, 3, 0});
    lurker["tag"] = "Untagged";
    // The order of this list is part of the tests: 0 Board, 1 Tiles, 2 GameMaster, 3 LevelLoader,
    // 4 Doodads, 5 Viri, 6 Sound, 7 Script. The helpers below and the places expected in the
    // reports use these indexes, so a new object belongs at the end.
    return {{"objects",
             {{{"name", "Board"}, {"id", "board"}, {"components", {{{"type", "SimpleBoard"}}}}},
              {{"name", "Tiles"}, {"children", tiles}},
              {{"name", "GameMaster"},
               {"id", "gm"},
               {"components", {{{"type", "GameMaster"}, {"Board", {{"ref", "board"}}}}}}},
              {{"name", "LevelLoader"},
               {"id", "loader"},
               {"components", {{{"type", "LevelLoader"}, {"NextScene", "Next"}}}}},
              {{"name", "Doodads"},
               {"children",
                {{{"template", "Prefabs/Doodads/Rock"}, {"id", "rock"}, {"pos", At(3, 0)}},
                 {{"template", "Prefabs/Doodads/Tree"}, {"pos", At(5, 5)}}}}},
              {{"name", "Viri"},
               {"children",
                {queen, Unit("Prefabs/Units/Knight", "knight", 2, 1),
                 Unit("Prefabs/Enemies/Thug", "thug", 4, 5), lurker}}},
              {{"name", "Sound"}, {"id", "sound"}, {"components", {{{"type", "AudioSource"}}}}},
              {{"name", "Script"},
               {"components",
                {{{"type", "MapScript"},
                  {"triggers",
                   {{{"at", {2, 2}},
                     {"by", "PlayerUnit"},
                     {"do", {{{"ambush", "lurker"}, {"to", {2, 4}}, {"power", 2}}}}},
                    {{"name", "WinTrap"}, {"at", {6, 3}}, {"do", {{{"win", true}}}}}}}}}}}}}};
}

// Returns a reference into the map, so changes through it are made in place, and it must not be
// kept once the lists it points into grow. The json operator[] on a non-const value creates what
// is missing, so a wrong key adds an entry instead of failing.
json& Triggers(json& map) {
    return map["objects"][7]["components"][0]["triggers"];
}
// Trigger 0 is the soldier's trigger on [2, 2] with the ambush as its one step; trigger 1 is the
// win on [6, 3].
json& Steps(json& map, std::size_t trigger = 0) {
    return Triggers(map)[trigger]["do"];
}
// Index 0 is the Queen, 1 the knight, 2 the thug and 3 the lurker, in the order of the Viri
// children.
json& Piece(json& map, std::size_t i) {
    return map["objects"][5]["children"][i];
}
// Reaches the tile's first component, the TileScript, by the order BaseMap built: with seven cells
// to a side, [3, 3] is child 3 * 7 + 3 = 24. Once a tile is erased, the indexes behind it no
// longer fit.
json& TileFields(json& map, int x, int y) {
    return map["objects"][1]["children"][static_cast<std::size_t>(x * kBoardSize + y)]["components"][0];
}
// Entry i is the cell [i + 1, 3], since the path starts on the cell after the Queen's own. Erasing
// entry 2 therefore takes out [3, 3] and leaves a step from [2, 3] to [4, 3].
json& QueenPath(json& map) {
    return Piece(map, 0)["components"][0]["Path"];
}
// Appends behind the ambush, which is why the cases that add one step expect its fault under
// triggers[0].do[1].
void AddStep(json& map, json step) {
    Steps(map).push_back(std::move(step));
}
// A change that adds one step to the first trigger.
std::function<void(json&)> Adds(json step) {
    // The step is captured by copy, because the function is called long after the argument has
    // gone; AddStep then gets a copy of its own to move from.
    return [step](json& map) { AddStep(map, step); };
}
// Soldiers come from the roster, the first onto the tile of that id.
void WithStartTile(json& map, const std::string& tile) {
    // Pushed at the end so that the indexes of the eight objects before it stay as they are.
    map["objects"].push_back(
        {{"name", "LevelInitializer"},
         {"id", "init"},
         {"components", {{{"type", "LevelInitializer"}, {"Unit1StartTile", {{"ref", tile}}}}}}});
    // The initializer counts only through the GameMaster's reference to it, so both halves are
    // written together.
    map["objects"][2]["components"][0]["levelInitializer"] = {{"ref", "init"}};
}

// Gives every test a temporary data root of its own, holding scenes written by the test beside the
// game's real resources, so that templates such as Prefabs/Units/Queen resolve as they do in the
// game.
class MapCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X characters, so the pattern has to be a
        // string that can be changed.
        std::string pattern = (fs::temp_directory_path() / "vorlans-mapcheck-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "scenes");
        // Linked, not copied: the tests read the real resources without duplicating them.
        fs::create_directory_symlink(fs::path(VORLANS_DATA_DIR) / "resources", root / "resources");
        // BaseMap's LevelLoader goes on to the scene "Next". Without this file every map here
        // would be refused for a missing NextScene.
        std::ofstream(root / "scenes" / "Next.scene.json") << R"({"objects": []})";
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the real resources stay
    // untouched.
    void TearDown() override { fs::remove_all(root); }

    // The stream is a temporary, closed at the end of its statement, so the whole file is on disk
    // before CheckScene reads it. Opening truncates, so a scene left by an earlier call is
    // replaced.
    SceneCheckReport Check(const json& map) {
        std::ofstream(root / "scenes" / "M.scene.json") << map.dump(1);
        return CheckScene(root, "M");
    }

    fs::path root;
};

// Makes one text of a report, so that a comparison with "" also prints every line found when it
// fails. An empty list gives "".
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// The baseline of the cases below: since the unchanged map gives neither error nor warning, what a
// case finds comes from its own change.
TEST_F(MapCheckTest, TheSmallMapPassesWithoutAWord) {
    const SceneCheckReport report = Check(BaseMap());
    EXPECT_EQ(Joined(report.errors), "");
    EXPECT_EQ(Joined(report.warnings), "");
}

// One change to the base map and what it must provoke. The place and the reason are matched as
// parts of the report, so a case may give just the end of a place or the start of a sentence.
struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* place;   // where the fault is reported, after the file
    const char* reason;  // what the report says
    // Chooses the list that is searched. When true, the report must also hold no error at all.
    bool warning = false;
};

TEST_F(MapCheckTest, EachFaultOfAMapThatWouldStallIsRefusedWithItsPlaceAndReason) {
    const Case cases[] = {
        // 1. The win off the end of the royal path.
        {"win off the path",
         [](json& m) {
             // The win moves to [6, 4] while the path still ends on [6, 3], and the fault is
             // placed at the trigger. The next case shortens the path instead, and there it is
             // placed at the Path.
             Triggers(m)[1]["at"] = {6, 4};
         },
         "objects[7].components[0].triggers[1].at",
         "the map's win is on [6, 4], but the royal path ends on [6, 3]"},
        {"path ends where nothing wins", [](json& m) { QueenPath(m).erase(QueenPath(m).size() - 1); },
         "objects[5].children[0].components[0].Path", "the royal path ends on [5, 3], but no trigger"},
        // 2. A path through water, flooded by a step, with a gap, or over a cell without a tile.
        {"path through water",
         [](json& m) {
             // update() merges into the component, so its "type" stays and the object is still a
             // TileScript.
             TileFields(m, 3, 3).update({{"IsWater", true}, {"IsWalkable", false}});
         },
         "components[0].Path", "the Queen cannot walk her path: [3, 3] is deep water and no step opens it"},
        {"a step floods the path ahead", Adds({{"terrain", {{4, 3}}}, {"water", true}, {"walkable", false}}),
         "triggers[0].do[1].terrain", "makes [4, 3] of the Queen's royal path unwalkable"},
        {"a flood on the path ahead",
         [](json& m) {
             // Becomes trigger 2, with a flood and no steps. The Queen is still on her way to [4,
             // 3], so flooding it would cut off the rest of her path.
             Triggers(m).push_back({{"at", {4, 3}}, {"flood", "Tiles/WaterTiles:0"}});
         },
         "triggers[2].at", "the flood on [4, 3] would cut the Queen's royal path"},
        {"a path with a gap", [](json& m) { QueenPath(m).erase(2); }, "components[0].Path",
         "the royal path steps from [2, 3] to [4, 3], which do not share a side"},
        {"a path cell without a tile",
         [](json& m) { m["objects"][1]["children"].erase(static_cast<std::size_t>(4 * kBoardSize + 3)); },
         "components[0].Path", "there is no tile on [4, 3]"},
        {"a path cell far off the board",
         [](json& m) {
             // Replaces the third entry, [3, 3]. A value of 1e30 fits no int, so it has to be
             // refused as a number, before it is used as a cell.
             QueenPath(m)[2] = {1e30, 3};
         },
         "components[0].Path[2]", "a path cell is a whole board cell from [0, 0] to [6, 6]"},
        // 3. The scene after the win is missing.
        {"NextScene missing", [](json& m) { m["objects"][3]["components"][0]["NextScene"] = "Nowhere"; },
         "objects[3].components[0].NextScene", "no scene is called \"Nowhere\""},
        // 4. Classes and sides nobody knows.
        {"a reinforcement of an unknown class", Adds({{"reinforce", "thugg"}, {"to", {4, 4}}}),
         "triggers[0].do[1].reinforce", "no class is called \"thugg\""},
        {"a unit of an unknown class",
         [](json& m) {
             // Gives the thug a UnitScript of its own with a class that does not exist. The fault
             // is placed at the object, not at the component.
             Piece(m, 2)["components"] = {{{"type", "UnitScript"}, {"unitClass", "thugg"}}};
         },
         "objects[5].children[2]", "no class is called \"thugg\""},
        {"a unit of an unknown side", [](json& m) { Piece(m, 2)["tag"] = "Enemy"; }, "objects[5].children[2]",
         "not \"Enemy\""},
        // 5. Triggers that can never fire, arrivals onto water or through a rock, a tagged
        // ambusher, a piece placed by cell numbers as a world position.
        {"a trigger on water",
         [](json& m) {
             TileFields(m, 2, 2).update({{"IsWater", true}, {"IsWalkable", false}});
         },
         "triggers[0].at", "the trigger can never fire: no unit stands on [2, 2], deep water"},
        {"a trigger under an obstacle",
         [](json& m) {
             Triggers(m)[0]["at"] = {3, 0};
         },
         "triggers[0].at", "an obstacle stands on [3, 0]"},
        {"a reinforcement onto water",
         [](json& m) {
             // Two changes make one fault: [4, 4] is dry in the base map, so it is flooded before
             // the reinforcement is sent there.
             TileFields(m, 4, 4).update({{"IsWater", true}, {"IsWalkable", false}});
             AddStep(m, {{"reinforce", "thug"}, {"to", {4, 4}}});
         },
         "triggers[0].do[1].to", "the reinforcement cannot arrive: [4, 4] is deep water"},
        {"a reinforcement through a rock", Adds({{"reinforce", "thug"}, {"to", {3, 1}}, {"from", "S"}}),
         "triggers[0].do[1].from", "would come in from S through the obstacle on [3, 0]"},
        {"an ambusher with its side's tag", [](json& m) { Piece(m, 3)["tag"] = "EnemyUnit"; },
         "triggers[0].do[0].ambush", "the unit \"lurker\" has the tag EnemyUnit"},
        {"an enemy placed with cell numbers",
         [](json& m) {
             // The numbers of cell [4, 5] stand here as world units, so the report shows them with
             // decimals, as (4.0, 5.0).
             Piece(m, 2)["pos"] = {4, 5, 0};
         },
         "objects[5].children[2]", "a piece stands on a board cell, not at (4.0, 5.0)"},
        {"an enemy far out in the world",
         [](json& m) {
             // 3e38 still fits a float, whose largest value is about 3.4e38, but is far beyond any
             // int. The expected reason stops before the coordinates.
             Piece(m, 2)["pos"] = {3e38, -3e38, 0};
         },
         "objects[5].children[2]", "a piece stands on a board cell"},
        {"two pieces on one cell", [](json& m) { Piece(m, 2)["pos"] = At(2, 1); }, "objects[5].children[2]",
         "another piece already stands on [2, 1]"},
        {"a piece on a tree", [](json& m) { Piece(m, 2)["pos"] = At(5, 5); }, "objects[5].children[2]",
         "the piece cannot stand here: an obstacle stands on [5, 5]"},
        // 6. Soldiers placed in a map whose soldiers come from the roster.
        {"soldiers and start tiles", [](json& m) { WithStartTile(m, "tile01"); }, "objects[5].children[1]",
         "this soldier is taken off", true},
        {"a start tile under a rock",
         [](json& m) {
             // The rock stands on [3, 0], the cell of tile30.
             WithStartTile(m, "tile30");
             // The knight is turned into an ambusher: untagged, off the board and named by the
             // step added below. He is then neither a soldier placed beside the roster nor a unit
             // that nothing calls.
             Piece(m, 1)["tag"] = "Untagged";
             Piece(m, 1)["pos"] = {-3, 2, 0};
             Steps(m).push_back({{"ambush", "knight"}, {"to", {1, 1}}});
         },
         "components[0].Unit1StartTile", "a soldier cannot arrive: an obstacle stands on [3, 0]"},
        // 9. Values out of their range or of the wrong kind of thing.
        {"a move at speed 0", Adds({{"move", "thug"}, {"to", {4, 6}}, {"speed", 0}}),
         "triggers[0].do[1].speed", "a speed from 0.01 to 100"},
        {"a move at speed -1", Adds({{"move", "thug"}, {"to", {4, 6}}, {"speed", -1}}),
         "triggers[0].do[1].speed", "a speed from"},
        {"a move at speed 1e-300", Adds({{"move", "thug"}, {"to", {4, 6}}, {"speed", 1e-300}}),
         "triggers[0].do[1].speed", "a speed from"},
        {"a move far away", Adds({{"move", "thug"}, {"to", {1e30, 1e30}}}), "triggers[0].do[1].to",
         "a board point within 10 of the board's middle"},
        {"destroying the board", Adds({{"destroy", "board"}}), "triggers[0].do[1].destroy",
         "the map cannot go on without \"board\" (its SimpleBoard)"},
        {"destroying the turn controller", Adds({{"destroy", "gm"}}), "triggers[0].do[1].destroy",
         "(its GameMaster)"},
        {"destroying the loader", Adds({{"destroy", "loader"}}), "triggers[0].do[1].destroy",
         "(its LevelLoader)"},
        {"a spawn onto a rock", Adds({{"spawn", "Prefabs/Enemies/Thug"}, {"from", {3, -1}}, {"to", {3, 0}}}),
         "triggers[0].do[1].to", "the unit cannot arrive: an obstacle stands on [3, 0]"},
        {"a spawn of negative power",
         Adds({{"spawn", "Prefabs/Enemies/Thug"}, {"from", {4, 7}}, {"to", {4, 6}}, {"power", -4}}),
         "triggers[0].do[1].power", "a strength from 1 to 9"},
        {"an ambush of negative power", [](json& m) { Steps(m)[0]["power"] = -1; }, "triggers[0].do[0].power",
         "a strength from 1 to 9"},
        {"a reinforcement of negative power", Adds({{"reinforce", "thug"}, {"to", {4, 4}}, {"power", -2}}),
         "triggers[0].do[1].power", "a strength from 1 to 9"},
        {"a win that says false", [](json& m) { Steps(m, 1)[0]["win"] = false; }, "triggers[1].do[0].win",
         "\"win\" takes true"},
        {"a reinforcement with negative turns", Adds({{"reinforce", "thug"}, {"to", {4, 4}}, {"turns", -1}}),
         "triggers[0].do[1].turns", "a number of turns from 1 to 99"},
        {"a spawn of something not a unit",
         Adds({{"spawn", "Prefabs/Doodads/Rock"}, {"from", {4, 7}}, {"to", {4, 6}}}),
         "triggers[0].do[1].spawn", "the template \"Prefabs/Doodads/Rock\" is not a unit"},
        {"a sound without audio", Adds({{"sound", "Prefabs/Doodads/Rock"}}), "triggers[0].do[1].sound",
         "has no audio source"},
        {"an ambush of the Queen", [](json& m) { Steps(m)[0]["ambush"] = "queen"; },
         "triggers[0].do[0].ambush", "the unit \"queen\" has the tag Queen"},
        {"a wait of an hour", Adds({{"wait", 3600}}), "triggers[0].do[1].wait", "seconds from 0 to 60"},
        // Allowed but suspicious.
        {"a step after the win",
         [](json& m) {
             // The win is step 0 of trigger 1, so this wait is do[1]. The map still loads, so a
             // warning is expected.
             Steps(m, 1).push_back({{"wait", 1}});
         },
         "triggers[1].do[1]", "a step after \"win\"", true},
        {"a Queen's trigger off her path",
         [](json& m) {
             // No "by" is given, and the warning speaks of the Queen: a trigger without it is
             // hers. She walks along row 3, so [1, 5] is never under her.
             Triggers(m).push_back({{"at", {1, 5}}, {"do", json::array()}});
         },
         "triggers[2].at", "the Queen never steps on [1, 5]", true},
        {"a soldier's trigger beyond the water",
         [](json& m) {
             // The water takes in [0, 5] and [1, 6], the only cells sharing a side with the corner
             // [0, 6]. The corner itself stays dry, so the trigger is out of reach without being
             // on water, which would be an error.
             for (auto [x, y] : {std::pair{0, 5}, {1, 5}, {1, 6}, {1, 4}, {2, 5}})
                 TileFields(m, x, y).update({{"IsWater", true}, {"IsWalkable", false}});
             Triggers(m).push_back({{"at", {0, 6}}, {"by", "PlayerUnit"}, {"do", json::array()}});
         },
         "triggers[2].at", "no unit tagged PlayerUnit can come to [0, 6]", true},
        {"a unit waiting for no ambush",
         [](json& m) {
             // Takes away the one step that called the lurker, so it is left untagged with nothing
             // to bring it in.
             Steps(m)[0] = {{"wait", 1}};
         },
         "objects[5].children[3]", "an untagged unit takes no part", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, since the change is made in place and must not reach the next
        // case.
        json map = BaseMap();
        c.change(map);
        const SceneCheckReport report = Check(map);
        const std::vector<std::string>& found = c.warning ? report.warnings : report.errors;
        // File, place and reason are looked for in the joined text, so further lines that the same
        // change brings about do not fail the case.
        const std::string all = Joined(found);
        EXPECT_NE(all.find(std::string("scenes/M.scene.json: ")), std::string::npos) << all;
        EXPECT_NE(all.find(std::string(c.place)), std::string::npos) << all;
        EXPECT_NE(all.find(std::string(c.reason)), std::string::npos) << all;
        // A warning must not stop the map from loading, so it may not come with an error.
        if (c.warning) {
            EXPECT_EQ(Joined(report.errors), "");
        }
    }
}

// A map whose gate on the royal path is opened by its script is sound: the Queen waits for it.
TEST_F(MapCheckTest, AGateOnThePathThatTheScriptOpensIsAllowed) {
    json map = BaseMap();
    // Two things close [3, 3]: the tile is unwalkable and a rock stands on it. The two steps added
    // below lift one each, the destroy for the rock and the terrain for the tile.
    TileFields(map, 3, 3)["IsWalkable"] = false;
    map["objects"][4]["children"].push_back(
        {{"template", "Prefabs/Doodads/Rock"}, {"id", "gate"}, {"pos", At(3, 3)}});
    AddStep(map, {{"destroy", "gate"}});
    AddStep(map, {{"terrain", {{3, 3}}}, {"walkable", true}});
    // And a bridge sawn through behind her, by her own trigger further on.
    Triggers(map).push_back(
        {{"at", {4, 3}}, {"do", {{{"terrain", {{3, 3}}}, {"walkable", false}, {"water", true}}}}});
    // The water on [3, 3] is harmless here because its trigger is on [4, 3], one cell further
    // along the path. The same kind of step on a cell still ahead of the Queen is an error in the
    // cases above.
    const SceneCheckReport report = Check(map);
    EXPECT_EQ(Joined(report.errors), "");
    EXPECT_EQ(Joined(report.warnings), "");
}

// A piece, an obstacle or a tile given by cell stands on the cell's centre; its own picture is
// drawn in the cell's order unless the object names one.
TEST_F(MapCheckTest, ObjectsGivenByCellStandOnItsCentreInItsDrawingOrder) {
    std::ofstream(root / "scenes" / "C.scene.json") << R"({"objects": [
        {"name": "T", "template": "Prefabs/Board/Tile", "cell": [2, 3]},
        {"name": "Own", "template": "Prefabs/Board/Tile", "cell": [4, 1],
         "components": [{"type": "SpriteRenderer", "sortingOrder": 40}]},
        {"name": "Waiting", "template": "Prefabs/Enemies/Thug", "cell": [3, 9]}]})";
    auto engine = test::MakeEngine(root);
    ASSERT_TRUE(engine->LoadSceneNow("C")) << engine->log().All().back();
    const ObjectRef t = engine->scene().Find("T");
    EXPECT_EQ(t->Position().xy(), BoardToWorld({2, 3}));
    // The order is 6 + bx - by, so cell [2, 3] gives 5.
    EXPECT_EQ(t->GetComponent<SpriteRenderer>()->sortingOrder, 6 + 2 - 3);
    // By its cell [4, 1] this tile would get 6 + 4 - 1 = 9, but the order named in its own
    // SpriteRenderer wins.
    EXPECT_EQ(engine->scene().Find("Own")->GetComponent<SpriteRenderer>()->sortingOrder, 40);
    // Row 9 is three beyond the last row, 6, and so within the four cells allowed off the board,
    // where waiting units stand.
    EXPECT_EQ(engine->scene().Find("Waiting")->Position().xy(), BoardToWorld({3, 9}));

    // The limits show in the numbers: 11 is one more than 6 + 4 = 10, and -5000000000 does not fit
    // 32 bits, so it must be refused before it could wrap into a cell that looks valid.
    const std::pair<const char*, const char*> faults[] = {
        {R"("cell": [2, 3], "pos": [1, 1])", "objects[0].cell: give \"pos\" or \"cell\", not both"},
        {R"("cell": [2.5, 3])", "objects[0].cell: expected a cell [bx, by] of whole numbers"},
        {R"("cell": [2])", "objects[0].cell: expected a cell [bx, by]"},
        {R"("cell": [11, 3])",
         "objects[0].cell: a cell is from [0, 0] to [6, 6], or up to 4 cells off the board"},
        {R"("cell": [-5000000000, 3])", "objects[0].cell: a cell is from [0, 0] to [6, 6]"},
    };
    for (const auto& [fields, why] : faults) {
        SCOPED_TRACE(fields);
        std::ofstream(root / "scenes" / "F.scene.json")
            << R"({"objects": [{"name": "X", )" << fields << "}]}";
        // A new engine for each fault, so that its log holds no line from the fault before.
        auto e = test::MakeEngine(root);
        EXPECT_FALSE(e->LoadSceneNow("F"));
        EXPECT_TRUE(test::LogHas(*e, why)) << e->log().All().back();
    }
}

}  // namespace
}  // namespace vl
