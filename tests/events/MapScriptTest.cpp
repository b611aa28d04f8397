// Map scripts as written in scene files: every fault is reported with its file and place and
// stops the map from loading.
#include <gtest/gtest.h>

#include <fstream>

#include "TestEngine.hpp"
#include "board/TileScript.hpp"
#include "events/Dialogue.hpp"
#include "events/Effects.hpp"
#include "events/TrapScript.hpp"
#include "rules/BoardPoint.hpp"

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// Loads scripts in a data root that holds almost nothing: one bare prefab, and a scene with an
// object "rock" beside the script. Names such as "Prefabs/Nope" or "Tiles/None:0" therefore cannot
// resolve.
class MapScriptFaults : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorlans-script-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "resources" / "Prefabs");
        // Only a name, with no components. It lets a spawn step name a template that exists, so
        // that the missing "from" is what gets reported.
        std::ofstream(root / "resources" / "Prefabs" / "Unit.prefab.json") << R"({"name": "Unit"})";
    }
    void TearDown() override { fs::remove_all(root); }

    // The log line of a scene holding one object with an id and the script; empty if it loads.
    std::string Load(const std::string& triggers) {
        // The script's text goes in as it stands, so a case can also pass something that is not a
        // list. The script is the second object, which is why its faults are placed under
        // objects[1].components[0].
        std::ofstream(root / "scenes" / "S.scene.json") << R"({"objects": [{"name": "Rock", "id": "rock"},
                   {"name": "Script", "components": [{"type": "MapScript", "triggers": )"
                                                        << triggers << "}]}]}";
        // Each call replaces the engine, so the log starts empty. References that a test holds
        // into an earlier engine's scene do not outlive the next Load.
        engine = MakeEngine(root);
        if (engine->LoadSceneNow("S")) return "";
        // Takes only the last line, so the fault has to be the last thing logged before the load
        // gives up.
        return engine->log().All().back();
    }
    fs::path root;
    // Kept after Load returns, so that a test can look into the loaded scene and search the whole
    // log.
    std::unique_ptr<Engine> engine;
};

TEST_F(MapScriptFaults, AreReportedWithFileAndPlace) {
    // The expected text is a part of the line, often cut short: for a list of verbs or options its
    // beginning is enough, so adding one at the end of the list breaks no case.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"do": []}])", "triggers: [0]: a trigger needs \"at\""},
        {R"([{"at": [7, 0]}])", "triggers: [0].at: a cell is from [0, 0] to [6, 6]"},
        {R"([{"at": [1, 1], "by": "queen"}])", "[0].by: expected one of Queen, PlayerUnit"},
        {R"([{"at": [1, 1], "when": "Queen"}])", "[0]: unknown key \"when\""},
        {R"([{"at": [1, 1], "flood": "Tiles/None:0", "do": []}])", "[0].flood:"},
        {R"([{"at": [1, 1], "afterTurn": -1}])", "[0].afterTurn: expected a turn of 1 or more"},
        {R"([{"at": [1, 1], "do": [{"wiat": 1}]}])", "[0].do[0]: a step needs one of the verbs say, spawn"},
        {R"([{"at": [1, 1], "do": [{"wait": 1}, {"wait": 1, "music": ""}]}])",
         "[0].do[1]: one step, one verb: \"music\" and \"wait\""},
        {R"([{"at": [1, 1], "do": [{"wait": "1"}]}])", "[0].do[0].wait: expected a number"},
        {R"([{"at": [1, 1], "do": [{"spawn": "Prefabs/Unit", "to": [1, 2]}]}])",
         "[0].do[0]: \"spawn\" needs \"from\""},
        {R"([{"at": [1, 1], "do": [{"spawn": "Prefabs/Nope", "from": [0, 0], "to": [1, 2]}]}])",
         "[0].do[0].spawn: "},
        {R"([{"at": [1, 1], "do": [{"kill": "ghost"}]}])", "[0].do[0].kill: no object has the id \"ghost\""},
        {R"([{"at": [1, 1], "do": [{"kill": [1, 9]}]}])", "[0].do[0].kill: a cell is from"},
        {R"([{"at": [1, 1], "do": [{"say": "A", "lines": ["x"], "powr": 1}]}])",
         "[0].do[0]: \"say\" has no option \"powr\" (it takes lines, speaker"},
        {R"([{"at": [1, 1], "do": [{"say": "A", "lines": ["x", 3]}]}])",
         "[0].do[0].lines: [1]: expected a string"},
        {R"([{"at": [1, 1], "do": [{"reinforce": "thug", "to": [1, 1], "from": "north"}]}])",
         "[0].do[0].from: expected one of N, S, W, E"},
        {R"([{"at": [1, 1], "do": [{"personality": "Sneaky", "of": "rock"}]}])",
         "[0].do[0].personality: expected one of None, Aggressive"},
        {R"({"at": [1, 1]})", "triggers: expected a list of triggers"},
    };
    for (const auto& [script, expected] : cases) {
        SCOPED_TRACE(script);
        const std::string line = Load(script);
        // The part of the place common to all cases is checked here; the index of the trigger and
        // step is in the expected text of each.
        EXPECT_NE(line.find("scenes/S.scene.json: objects[1].components[0].triggers"), std::string::npos)
            << line;
        EXPECT_NE(line.find(expected), std::string::npos) << line;
    }
}

TEST_F(MapScriptFaults, ACorrectScriptBecomesTriggerObjectsWithTheirStepsInOrder) {
    // An empty result means the scene loaded, although it has no tiles and its "rock" is no unit.
    // Such faults are only logged, as the last test of this file shows.
    EXPECT_EQ(Load(R"([{"name": "Gate", "at": [1, 1], "by": "EnemyUnit", "rosterAbove": 2, "do": [
        {"say": "Rowan", "speaker": "vorlan", "lines": ["Hold!"]},
        {"kill": "rock", "delay": 0.5}, {"wait": 1}]},
        {"at": [2, 2], "flood": null}])"),
              "");
    ObjectRef gate = engine->scene().Find("Gate");
    ASSERT_TRUE(gate);
    const auto* trap = gate->GetComponent<TrapScript>();
    ASSERT_NE(trap, nullptr);
    // The script's "by" arrives as TagToActivate and its "rosterAbove" as TrigIfMenMoreThan.
    EXPECT_EQ(trap->TagToActivate, "EnemyUnit");
    EXPECT_EQ(trap->TrigIfMenMoreThan, 2);
    // Each step becomes a child object of its trigger, in the order written: say, kill, wait.
    // ASSERT stops the test here, before Child() is asked for a step that does not exist.
    ASSERT_EQ(gate->ChildCount(), 3u);
    const auto* talk = gate->Child(0)->GetComponent<DialogueTrap>();
    ASSERT_NE(talk, nullptr);
    // The speaker "vorlan" is no object's id: it turns into the UseVorlan flag.
    EXPECT_TRUE(talk->UseVorlan);
    EXPECT_EQ(talk->dialogue.sentences, std::vector<std::string>{"Hold!"});
    const auto* kill = gate->Child(1)->GetComponent<KillUnitTrap>();
    ASSERT_NE(kill, nullptr);
    EXPECT_FLOAT_EQ(kill->Delay, 0.5f);
    EXPECT_NE(gate->Child(2)->GetComponent<DelayTrap>(), nullptr);
    // Only the second trigger has a "flood", and its value is null, so the key alone is enough to
    // make a WaterTrap.
    EXPECT_NE(engine->scene().FindObjectOfType<WaterTrap>(), nullptr);
}

// A line said after a trigger brings pieces onto the board is about them: the camera keeps them in
// view with the speaker.
TEST(MapScriptTest, ALineIsAboutThePiecesItsTriggerBroughtIn) {
    // Without a root, so this test does not use the temporary data of the fixture above but loads
    // Story9, a scene of the game.
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->LoadSceneNow("Story9"));
    struct Case {
        const char* trigger;
        std::vector<Cell> subjects;
    };
    // The garrison's recruit spawned to (1, 2); the shade ambushing from (3, 5).
    for (const Case& c : {Case{"Trigger 0,4", {{1, 2}}}, Case{"Trigger 3,3", {{3, 5}}}}) {
        SCOPED_TRACE(c.trigger);
        ObjectRef trigger = engine->scene().Find(c.trigger);
        ASSERT_TRUE(trigger);
        const DialogueTrap* say = nullptr;
        // Stops at the first child with a DialogueTrap, so it is the trigger's first line that is
        // examined, wherever it stands among the steps.
        for (std::size_t i = 0; i < trigger->ChildCount() && !say; ++i)
            say = trigger->Child(i)->GetComponent<DialogueTrap>();
        ASSERT_NE(say, nullptr);
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(say->subjectTiles.size(), c.subjects.size());
        for (std::size_t i = 0; i < c.subjects.size(); ++i) {
            // The tile's world position is turned back into a cell, so the test compares board
            // places without depending on tile names.
            const Cell at = CellOfWorld(say->subjectTiles[i]->object().Position().xy());
            EXPECT_EQ(at.x, c.subjects[i].x);
            EXPECT_EQ(at.y, c.subjects[i].y);
        }
    }
}

// The counterpart of the faults above: here Load gives "", because the script reads well by itself
// and the ids it names exist. What the scene lacks is found afterwards and logged without stopping
// the load.
TEST_F(MapScriptFaults, WhatOnlyTheWholeSceneShowsIsLoggedWithItsPlace) {
    // Reads well, but the scene lacks what the steps need: every CI run of the data sees it.
    EXPECT_EQ(Load(R"([{"at": [1, 1], "do": [
        {"say": "A", "speaker": "rock", "lines": []},
        {"kill": "rock"},
        {"reinforce": "thug", "to": [2, 2]}]}])"),
              "");
    // Each line follows from a scene of just Rock and Script: no GameMaster, no tiles, no dialogue
    // box, no "Viri", and a rock that is named by a valid id but is not a unit.
    const std::string expected[] = {
        "scene S: Script: triggers: the scene has no GameMaster",
        "scene S: Script: triggers[0].at: no tile on [1, 1]",
        "triggers[0].do[0].speaker: the object \"rock\" is not a unit",
        "triggers[0].do[0]: the scene has no dialogue box",
        "triggers[0].do[1].kill: the object \"rock\" is not a unit",
        "triggers[0].do[2].to: no tile on [2, 2]",
        "triggers[0].do[2]: the scene has no object named \"Viri\"",
    };
    // Searches the whole log, since one load gives all of these lines and their order does not
    // matter.
    for (const std::string& line : expected)
        EXPECT_TRUE(LogHas(*engine, line)) << line;
}

}  // namespace
}  // namespace vl::test
