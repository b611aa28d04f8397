// Taking moves back equals never making them: after moves and take-backs within a player phase,
// the board, the enemies' next choices and the Queen's steps equal those of the phase's start
// plus the moves kept; once the phase is over there is nothing to take back.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "SimScript.hpp"
#include "sim/SimSession.hpp"

namespace vl {
namespace {

using nlohmann::json;

// One driver session, run a few lines at a time.
class Driver {
public:
    std::vector<json> Run(const std::string& lines) { return test::RunInSession(session_, lines); }
    json One(const std::string& line) {
        std::vector<json> printed = Run(line + "\n");
        return printed.empty() ? json() : printed.back();
    }

private:
    SimSession session_{SimSession::Options{}};
};

// The board with pieces named by class and cell instead of object numbers, which a map entered
// again gives out afresh.
json Comparable(const json& dump, json intents) {
    std::map<json, json> byId;
    json pieces = json::array();
    for (json p : dump["pieces"]) {
        byId[p["id"]] = {p["name"], p["cell"]};
        p.erase("id");
        pieces.push_back(p);
    }
    std::sort(pieces.begin(), pieces.end());
    json tiles = dump["tiles"];
    for (json& t : tiles)
        if (!t["occupant"].is_null()) t["occupant"] = byId[t["occupant"]];
    json turns = dump["turns"];
    for (auto& [side, list] : turns.items())
        for (json& id : list)
            id = byId[id];
    for (json& e : intents["enemies"])
        e.erase("id");
    return {{"gm", dump["gm"]}, {"pieces", pieces}, {"tiles", tiles}, {"turns", turns}, {"intents", intents}};
}

struct Case {
    const char* map;  // the run, as set-player takes it
    const char* scene;
    const char* ops;  // f, m, l: play the first, middle or last tile on offer; x: take back
};

std::string Start(const Case& c) {
    return std::string("new-game\nset-player ") + c.map + "\nload " + c.scene + "\n";
}

const char* kStory =
    R"({"GameType": 0, "MapNum": 5, "Vorlans": [{"Class": "dragoon", "Power": 5}, {"Class": "ranger", "Power": 3}, {"Class": "knight", "Power": 4}]})";
const char* kStory7 =
    R"({"GameType": 0, "MapNum": 7, "Vorlans": [{"Class": "dragoon", "Power": 5}, {"Class": "duelist", "Power": 3}, {"Class": "knight", "Power": 4}]})";
const char* kAdventure =
    R"({"GameType": 1, "MapNum": 2, "Seed": 41, "Vorlans": [{"Class": "knight", "Power": 4}, {"Class": "ranger", "Power": 3}, {"Class": "inquisitor", "Power": 3}]})";
const char* kAdventure2 =
    R"({"GameType": 1, "MapNum": 7, "Seed": 9, "Vorlans": [{"Class": "knight", "Power": 5}, {"Class": "dragoon", "Power": 4}, {"Class": "duelist", "Power": 3}]})";

TEST(TakeBackTest, MovesTakenBackLeaveTheBoardAsIfNeverMade) {
    const Case cases[] = {
        {kStory, "Story5", "fx"},
        {kStory, "Story5", "lxf"},
        {kStory, "Story5", "fmxx"},
        {kStory, "Story5", "fmxl"},
        {kStory7, "Story7", "mlxxf"},
        {kStory7, "Story7", "fxmxl"},
        {kAdventure, "RandLevel", "fx"},
        {kAdventure, "RandLevel", "lmxf"},
        {kAdventure2, "RandLevel", "mfxxl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.ops);
        Driver played;
        played.Run(Start(c));
        std::vector<std::string> kept;
        for (const char* op = c.ops; *op; ++op) {
            if (*op == 'x') {
                played.Run("choices\n");
                ASSERT_EQ(played.One("resume")["takeBack"], true);
                ASSERT_FALSE(played.Run("take-back\n").size()) << "take-back printed an error";
                kept.pop_back();
                continue;
            }
            const json offer = played.One("choices");
            ASSERT_TRUE(offer["unit"].is_number()) << offer.dump();
            const json& tiles = offer["legal"];
            const json& tile = *op == 'f'   ? tiles.front()
                               : *op == 'l' ? tiles.back()
                                            : tiles[tiles.size() / 2];
            kept.push_back("play " + std::to_string(tile[0].get<int>()) + " " +
                           std::to_string(tile[1].get<int>()));
            ASSERT_TRUE(played.Run(kept.back() + "\n").empty()) << kept.back();
        }
        played.Run("choices\n");
        const json after = Comparable(played.One("dump"), played.One("intents"));

        Driver straight;
        straight.Run(Start(c));
        for (const std::string& move : kept)
            ASSERT_TRUE(straight.Run("choices\n" + move + "\n").size() == 1) << move;
        straight.Run("choices\n");
        EXPECT_EQ(after, Comparable(straight.One("dump"), straight.One("intents")));
    }
}

TEST(TakeBackTest, NothingToTakeBackAtAPhasesStartOrInTheTutorial) {
    Driver d;
    d.Run(Start({kStory, "Story5", ""}) + "choices\n");
    EXPECT_EQ(d.One("resume")["takeBack"], false);
    EXPECT_TRUE(d.One("take-back").contains("error"));
    // The whole phase played: the enemies and the Queen have acted, and the moves are for good.
    for (int i = 0; i < 3; ++i) {
        const json offer = d.One("choices");
        const json& tile = offer["legal"].front();
        d.Run("play " + std::to_string(tile[0].get<int>()) + " " + std::to_string(tile[1].get<int>()) + "\n");
    }
    d.Run("choices\n");
    EXPECT_EQ(d.One("resume")["takeBack"], false);

    Driver tutorial;
    tutorial.Run(Start(
        {R"({"GameType": 0, "MapNum": 2, "Vorlans": [{"Class": "knight", "Power": 4}]})", "Tutorial2", ""}));
    const json offer = tutorial.One("choices");
    const json& tile = offer["offered"].front();
    tutorial.Run("play " + std::to_string(tile[0].get<int>()) + " " + std::to_string(tile[1].get<int>()) +
                 "\nchoices\n");
    EXPECT_EQ(tutorial.One("resume")["takeBack"], false);
}

}  // namespace
}  // namespace vl
