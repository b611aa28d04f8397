/*
 * Drives the Sandbox's building commands as script text and checks the JSON replies and the dumped
 * board. One test builds a small position, plays a move and follows the returned ids into the
 * dump; the other sends commands that must each answer with an error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "SimScript.hpp"

namespace vl {
namespace {

using nlohmann::json;
using test::RunSim;

TEST(SandboxCommands, PlaceUnitsObstaclesAndPowerupsThenPlayAMove) {
    auto out = RunSim(
        "load Sandbox\n"
        "put PlayerUnit Inquisitor 1 1 str=2 maxStr=5 statuses=rest\n"
        "put EnemyUnit dragoon 5 5\n"
        "queen 3 0\n"
        "path 3,1 3,2\n"
        "doodad 2 2 tall\n"
        "powerup 4 4 Heal 2\n"
        "terrain 0 0 water=1 camp=1\n"
        "begin 1 1 1 2\n"
        "dump\n");
    ASSERT_EQ(out.size(), 8u);
    for (const json& line : out)
        ASSERT_FALSE(line.contains("error")) << line;
    const json& dump = out.back();
    const json* inquisitor = test::PieceById(dump, out[1]["id"]);
    ASSERT_NE(inquisitor, nullptr);
    EXPECT_EQ((*inquisitor)["class"], "inquisitor");
    // The class's own "loaded" comes before the status asked for in the put, and playing a move
    // does not use up the pending rest.
    EXPECT_EQ((*inquisitor)["statuses"], json({"loaded", "rest"}));
    EXPECT_EQ((*inquisitor)["str"], 2);
    EXPECT_EQ((*inquisitor)["maxStr"], 5);
    EXPECT_EQ((*inquisitor)["cell"], json({1, 2}));
    EXPECT_EQ((*test::PieceById(dump, out[2]["id"]))["statuses"],
              json::array());  // no warhorn for the enemy side
    EXPECT_EQ((*test::PieceById(dump, out[3]["id"]))["tag"], "Queen");
    EXPECT_EQ(dump["turns"]["player"], json::array_t{out[1]["id"]});
    EXPECT_EQ(dump["turns"]["enemy"], json::array_t{out[2]["id"]});
    const json& corner = dump["tiles"][0];
    EXPECT_EQ(corner["water"], true);
    EXPECT_EQ(corner["camp"], true);
    // Tiles are listed column by column, seven to a column, so board point (x, y) is at x * 7 + y:
    // (2, 2) is entry 16 and (1, 2) is entry 9.
    EXPECT_EQ(dump["tiles"][2 * 7 + 2]["occupant"], out[4]["id"]);
    EXPECT_EQ(dump["tiles"][1 * 7 + 2]["occupant"], out[1]["id"]);
    EXPECT_EQ(dump["tiles"][1 * 7 + 1]["occupant"], nullptr);
}

TEST(SandboxCommands, RefuseBadCellsAndUnbuiltCommands) {
    auto out = RunSim(
        "load Sandbox\n"
        "put PlayerUnit knight 3 3\n"
        "put EnemyUnit thug 3 3\n"
        "put Queen queen 1 1\n"
        "doodad 7 0 tall\n"
        "terrain 1 1 walkable=2\n"
        "path 1,1\n"
        "ambush -1\n");
    ASSERT_EQ(out.size(), 8u);
    EXPECT_TRUE(out[1].contains("id"));
    // Only the first put may succeed; the thug, for one, is aimed at the knight's cell. Here the
    // path command does print a line, its error.
    for (std::size_t i = 2; i < out.size(); ++i)
        EXPECT_TRUE(out[i].contains("error")) << i;
    EXPECT_EQ(out[7]["error"].get<std::string>().rfind("usage: ambush", 0), 0u);
}

}  // namespace
}  // namespace vl
