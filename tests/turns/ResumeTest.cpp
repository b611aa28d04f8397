// Coming back to a map equals never leaving it: at waits for a tap along the campaign's winning
// lines and along adventure maps, the map in play is read into a fresh game and played on with the
// same taps, and the map ends exactly as the uninterrupted play does.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "SimScript.hpp"
#include "sim/SimSession.hpp"

namespace vl {
namespace {

struct Line {
    std::string scene;
    int mapNum = 0;
    std::string roster;              // JSON, as the line file's header gives it
    std::vector<std::string> moves;  // "play X Y" and "finish"
    std::string next;                // the scene the win leads to
};

Line ReadLine(const std::filesystem::path& file) {
    Line line;
    line.scene = file.stem().string();
    const std::string digits = line.scene.substr(line.scene.find_first_of("0123456789"));
    line.mapNum = line.scene.starts_with("City") ? 4 : std::stoi(digits);
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        if (text.starts_with("# Enters ")) line.roster = text.substr(9);
        if (text.starts_with("play ") || text == "finish") line.moves.push_back(text);
        if (text.starts_with("await ")) line.next = text.substr(6);
    }
    return line;
}

std::string Start(const Line& line) {
    return "new-game\nset-player {\"GameType\": 0, \"MapNum\": " + std::to_string(line.mapNum) +
           ", \"Vorlans\": " + line.roster + "}\nload " + line.scene + "\n";
}

// The script's printed lines, with any refusal as a failure of the test.
std::vector<nlohmann::json> Play(const std::string& script) {
    std::vector<nlohmann::json> out = test::RunSim(script);
    for (const nlohmann::json& j : out)
        EXPECT_FALSE(j.contains("error")) << j.dump() << "\n" << script;
    return out;
}

std::vector<std::filesystem::path> LineFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(VORLANS_TEST_DIR "/../tools/campaign/lines"))
        if (e.path().extension() == ".sim") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class CampaignResume : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(CampaignResume, EveryWaitReadIntoAFreshGamePlaysOnToTheSameEnding) {
    const Line line = ReadLine(GetParam());
    ASSERT_FALSE(line.moves.empty());
    std::string all;
    for (const std::string& m : line.moves)
        all += m + "\n";
    const std::string ending = "await " + line.next + "\nrecords\n";
    const std::vector<nlohmann::json> whole = Play(Start(line) + all + ending);
    ASSERT_FALSE(whole.empty());
    // Every third wait and the last in the suite; VORLANS_RESUME_EVERY_WAIT=1 tries them all.
    const bool everyWait = std::getenv("VORLANS_RESUME_EVERY_WAIT") != nullptr;
    for (std::size_t k = 0; k < line.moves.size(); ++k) {
        if (!everyWait && k % 3 != 0 && k + 1 != line.moves.size()) continue;
        std::string script = Start(line);
        for (std::size_t i = 0; i < line.moves.size(); ++i) {
            if (i == k) script += "choices\nresume-read\n";
            script += line.moves[i] + "\n";
        }
        const std::vector<nlohmann::json> resumed = Play(script + ending);
        ASSERT_GE(resumed.size(), 3u);
        const nlohmann::json& read = resumed[resumed.size() - 2];
        EXPECT_EQ(read, (nlohmann::json{{"scene", line.scene}, {"resumed", true}})) << "at wait " << k;
        EXPECT_EQ(resumed.back(), whole.back()) << line.scene << " resumed at wait " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CampaignResume, testing::ValuesIn(LineFiles()),
                         [](const testing::TestParamInfo<std::filesystem::path>& info) {
                             return info.param.stem().string();
                         });

// One adventure map played by a plain chooser that depends only on how many moves came before,
// so a map brought back and played on makes the same choices.
struct AdventureRun {
    std::vector<std::string> moves;
    nlohmann::json ending;  // the scene the map led to and the records after it
};

std::string AdventureStart(int seed, int map) {
    return "new-game\nset-player {\"GameType\": 1, \"MapNum\": " + std::to_string(map) +
           ", \"Seed\": " + std::to_string(seed) +
           ", \"Vorlans\": [{\"Class\": \"knight\", \"Power\": 4}, {\"Class\": \"ranger\", \"Power\": 3}, "
           "{\"Class\": \"inquisitor\", \"Power\": 3}]}\nload " +
           (map % 5 == 0 ? "RandTown" : "RandLevel") + "\n";
}

// Plays `given` moves (all when empty), then chooses on; resumes at wait `resumeAt` if given.
AdventureRun PlayAdventure(int seed, int map, const std::vector<std::string>& given, std::size_t resumeAt) {
    SimSession session{SimSession::Options{}};
    auto run = [&](const std::string& lines) { return test::RunInSession(session, lines); };
    run(AdventureStart(seed, map));
    AdventureRun result;
    for (std::size_t step = 0; step < 300; ++step) {
        if (step == resumeAt) {
            std::vector<nlohmann::json> read = run("choices\nresume-read\n");
            EXPECT_EQ(read.back()["resumed"], true) << read.back().dump();
        }
        const nlohmann::json offer = run("choices\n").back();
        if (!offer["unit"].is_number()) break;
        std::string move;
        if (step < given.size()) {
            move = given[step];
        } else if (offer["finish"] == true) {
            move = "finish";
        } else {
            const nlohmann::json& legal = offer["legal"];
            const nlohmann::json& tile = legal[(step * 7 + static_cast<std::size_t>(seed)) % legal.size()];
            move = "play " + std::to_string(tile[0].get<int>()) + " " + std::to_string(tile[1].get<int>());
        }
        const std::vector<nlohmann::json> printed = run(move + "\n");
        EXPECT_TRUE(printed.empty()) << move << " at move " << step << ": " << printed.front().dump();
        result.moves.push_back(move);
    }
    const nlohmann::json records = run("records\n").back();
    result.ending = {{"records", records}};
    return result;
}

class AdventureResume : public testing::TestWithParam<int> {};

TEST_P(AdventureResume, AMapBroughtBackPlaysOnToTheSameEnding) {
    const int seed = GetParam() / 3 + 1, map = std::array{1, 4, 5}[static_cast<std::size_t>(GetParam() % 3)];
    const AdventureRun whole = PlayAdventure(seed, map, {}, SIZE_MAX);
    ASSERT_FALSE(whole.moves.empty());
    const std::size_t n = whole.moves.size();
    for (std::size_t k : {std::size_t{0}, n / 2, n - 1}) {
        const AdventureRun resumed = PlayAdventure(seed, map, whole.moves, k);
        EXPECT_EQ(resumed.moves, whole.moves)
            << "seed " << seed << " map " << map << " resumed at wait " << k;
        EXPECT_EQ(resumed.ending, whole.ending)
            << "seed " << seed << " map " << map << " resumed at wait " << k;
    }
}

// Thirty maps: ten runs, each on a first map, a map before a town and a town.
INSTANTIATE_TEST_SUITE_P(Maps, AdventureResume, testing::Range(0, 30));

// Holds each soldier where he stands until the Queen takes her step, and presses the finish
// button while she walks; false when she never walks.
bool FinishDuringTheQueensStep(SimSession& session) {
    for (int frame = 0; frame < 5000; ++frame) {
        const nlohmann::json gm = test::RunInSession(session, "dump\n").back()["gm"];
        if (gm["phase"] == "queen" && gm["unitActionComplete"] == false) {
            test::PlayInSession(session, "press BtnFinish\n");
            return true;
        }
        const std::vector<nlohmann::json> offer =
            test::RunInSession(session, gm["waitingOnPlayer"] == true ? "choices\n" : "frames 1\n");
        if (!offer.empty() && offer.back()["unit"].is_number()) {
            const nlohmann::json& cell = offer.back()["cell"];
            test::PlayInSession(session, "play " + std::to_string(cell[0].get<int>()) + " " +
                                             std::to_string(cell[1].get<int>()) + "\n");
        }
    }
    return false;
}

// A finish pressed while the Queen walks her own step, the game killed before she arrives:
// Continue comes back at the last wait for a tap, and pressing it again there ends the map as
// the uninterrupted play did.
TEST(FinishResume, AFinishDuringTheQueensStepComesBackToTheWaitBeforeIt) {
    const Line line = ReadLine(VORLANS_TEST_DIR "/../tools/campaign/lines/City1.sim");
    std::vector<std::string> taps = line.moves;
    std::erase(taps, "finish");
    auto from = [&](std::size_t first) {
        std::string script;
        for (std::size_t i = first; i < taps.size(); ++i)
            script += taps[i] + "\n";
        return script;
    };
    const std::string ending = "await " + line.next + "\nrecords\n";

    SimSession whole{SimSession::Options{}};
    test::PlayInSession(whole, Start(line) + from(0));
    ASSERT_TRUE(FinishDuringTheQueensStep(whole));
    const std::vector<nlohmann::json> uninterrupted = test::RunInSession(whole, ending);

    SimSession killed{SimSession::Options{}};
    test::PlayInSession(killed, Start(line) + from(0));
    ASSERT_TRUE(FinishDuringTheQueensStep(killed));
    const nlohmann::json kept = test::RunInSession(killed, "resume\n").back()["file"]["moves"];
    ASSERT_LT(kept.size(), taps.size()) << "kept only at a wait, so never past the press";
    for (const nlohmann::json& move : kept)
        EXPECT_TRUE(move[1].is_number()) << move.dump();
    EXPECT_EQ(test::RunInSession(killed, "resume-read\n").back()["resumed"], true);
    test::PlayInSession(killed, from(kept.size()));
    ASSERT_TRUE(FinishDuringTheQueensStep(killed));
    EXPECT_EQ(test::RunInSession(killed, ending), uninterrupted);
    EXPECT_EQ(uninterrupted.back()["player"]["MapNum"], 5) << uninterrupted.back().dump();
}

}  // namespace
}  // namespace vl
