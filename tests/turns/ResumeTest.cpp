// Coming back to a map equals never leaving it: at every wait for a tap along the campaign's
// winning lines, the map in play is read into a fresh game and played on with the same taps, and
// the map ends exactly as the uninterrupted line does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "SimScript.hpp"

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

}  // namespace
}  // namespace vl
