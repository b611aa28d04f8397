/*
 * Checks that the fight forecast of the scripted simulator agrees with the fight it foretells.
 * Each test builds a script as one string, RunSim returns a list of JSON answers, and the checks
 * pick answers by position, so the order of commands in a script matters. One test compares
 * forecasts with the board dumped after playing, one sends requests that must be refused, and one
 * compares the bulk answer with single requests.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "SimScript.hpp"

namespace vl {
namespace {

using nlohmann::json;
using test::PieceById;
using test::RunSim;

// Each fight is forecast, then played by the same tap; the board afterwards must be the forecast.
TEST(ForecastTest, AForecastIsWhatPlayingTheSameTapLeaves) {
    struct Case {
        const char* name;
        const char* setup;  // puts the attacker first, the defender second
        const char* tap;    // "AX AY TX TY"
    };
    const Case cases[] = {
        {"the defender falls", "put PlayerUnit knight 2 3 str=5\nput EnemyUnit thug 3 3 str=3\n", "2 3 3 3"},
        {"the defender is pushed", "put PlayerUnit civilian 2 3 str=3\nput EnemyUnit thug 3 3 str=5\n",
         "2 3 3 3"},
        {"pushed aside past a blocker",
         "put PlayerUnit civilian 2 3 str=3\nput EnemyUnit thug 3 3 str=5\ndoodad 4 3 tall\n", "2 3 3 3"},
        {"pushed into water",
         "put PlayerUnit civilian 3 2 str=3\nput EnemyUnit thug 3 3 str=6\nterrain 3 4 water=1\n", "3 2 3 3"},
        {"cornered on the edge", "put PlayerUnit civilian 5 6 str=3\nput EnemyUnit thug 6 6 str=5\n",
         "5 6 6 6"},
        {"a shield throws back",
         "put EnemyUnit thug 3 3 str=3\nput PlayerUnit knight 3 4 str=5 statuses=shield\n", "3 3 3 4"},
        {"a behemoth's hide", "put PlayerUnit civilian 2 2 str=2\nput EnemyUnit behemoth 2 3 str=1\n",
         "2 2 2 3"},
        {"a shot from range", "put PlayerUnit ranger 1 1 str=3\nput EnemyUnit thug 1 4 str=3\n", "1 1 1 4"},
        {"a loaded bolt glances",
         "put PlayerUnit inquisitor 1 1 str=3 statuses=loaded\nput EnemyUnit blackguard 4 1 str=4\n",
         "1 1 4 1"},
        {"a spear thrust", "put EnemyUnit spearman 3 1 str=3\nput PlayerUnit ranger 3 3 str=1\n", "3 1 3 3"},
        {"an assassin trades places", "put EnemyUnit assassin 4 4 str=3\nput PlayerUnit knight 4 5 str=5\n",
         "4 4 4 5"},
        {"a duelist returns", "put PlayerUnit duelist 1 1 str=4\nput EnemyUnit thug 3 3 str=6\n", "1 1 3 3"},
        {"a dragoon leaps in", "put PlayerUnit dragoon 2 2 str=6\nput EnemyUnit spearman 3 4 str=6\n",
         "2 2 3 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = RunSim(std::string("load Sandbox\n") + c.setup + "forecast " + c.tap + "\nbegin " +
                                c.tap + "\ndump\n");
        // Six commands are the least a case sends: load, two puts, forecast, begin and dump. A
        // doodad or terrain line makes it seven.
        ASSERT_GE(out.size(), 6u);
        for (const json& line : out)
            ASSERT_FALSE(line.contains("error")) << line;
        // Counted from the end, since the extra setup line shifts the index from the front: with 6
        // answers the forecast is at 3, with 7 at 4.
        const json& forecast = out[out.size() - 3];
        const json& dump = out.back();
        // The load answers at 0, so the two puts sit at 1 and 2. Looking pieces up by id finds
        // them wherever the fight has moved them.
        const json* attacker = PieceById(dump, out[1]["id"]);
        const json* defender = PieceById(dump, out[2]["id"]);
        ASSERT_NE(attacker, nullptr);
        EXPECT_EQ((*attacker)["str"], forecast["attacker"]["after"]);
        EXPECT_EQ((*attacker)["cell"], forecast["attacker"]["end"]);
        if (forecast["defender"]["falls"]) {
            EXPECT_EQ(defender, nullptr) << "the fallen are gone";
        } else {
            ASSERT_NE(defender, nullptr);
            EXPECT_EQ((*defender)["str"], forecast["defender"]["after"]);
            EXPECT_EQ((*defender)["cell"], forecast["defender"]["end"]);
            // A unit in water is still on the board, so drowning shows in its pose and not by its
            // absence.
            EXPECT_EQ((*defender)["pose"] == "drown", forecast["defender"]["drowns"].get<bool>());
        }
    }
}

TEST(ForecastTest, OnlyAUnitOnATileCanBeForecast) {
    const auto out = RunSim(
        "load Sandbox\nput PlayerUnit knight 2 3\nforecast 2 3 2 4\nforecast 5 5 2 3\nforecast 2 3 9 9\n");
    // Answers 0 and 1 belong to the load and the put. The refused requests aim at an empty tile,
    // start from a tile without a unit, and aim off the board.
    for (std::size_t i = 2; i < out.size(); ++i)
        EXPECT_TRUE(out[i].contains("error")) << out[i];
}

// `forecasts` answers at once what asking `forecast` of every tile on offer would: the fights
// there, and no fight for the tile the unit holds or an empty one.
TEST(ForecastTest, TheTurnsFightsAreForecastAtOnce) {
    const std::string position =
        "set-player {\"GameType\": 0, \"MapNum\": 12, \"Vorlans\": [{\"Class\": \"dragoon\", \"Power\": 5}, "
        "{\"Class\": \"duelist\", \"Power\": 3}, {\"Class\": \"inquisitor\", \"Power\": 4}]}\n"
        "load Story12\nplay 1 2\nplay 4 2\nplay 0 3\nchoices\n";
    const auto out = RunSim(position + "forecasts\n");
    ASSERT_GE(out.size(), 3u);
    // The bulk request came last, so the answer just before it is the one to choices.
    const json& turn = out[out.size() - 2];
    const json& fights = out.back()["fights"];
    ASSERT_TRUE(turn.contains("offered")) << turn;
    std::string oneByOne;
    for (const json& cell : turn["offered"])
        oneByOne += "forecast " + std::to_string(turn["cell"][0].get<int>()) + " " +
                    std::to_string(turn["cell"][1].get<int>()) + " " + std::to_string(cell[0].get<int>()) +
                    " " + std::to_string(cell[1].get<int>()) + "\n";
    const auto asked = RunSim(position + oneByOne);
    json expected = json::array();
    for (std::size_t i = 0; i < turn["offered"].size(); ++i) {
        const json& cell = turn["offered"][i];
        // The single forecasts are the last answers, in the order of the offered tiles: with 40
        // answers and 5 offers, tile 0 is answered at index 35.
        const json& f = asked[asked.size() - turn["offered"].size() + i];
        if (f.contains("error") || cell == turn["cell"]) continue;
        json entry = {{"cell", cell}};
        entry.update(f);
        expected.push_back(entry);
    }
    // Two empty lists would also be equal, so at least one fight is needed for the comparison
    // below to prove anything.
    EXPECT_FALSE(expected.empty()) << "the position offers a fight";
    EXPECT_EQ(fights, expected);
    // Where no turn is on offer there is no fight to forecast.
    EXPECT_EQ(RunSim("load Sandbox\nforecasts\n").back(), json::parse(R"({"fights": []})"));
}

}  // namespace
}  // namespace vl
