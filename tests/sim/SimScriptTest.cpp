// Scenario tests written as driver scripts: each scripts/NAME.sim runs through vorlans-sim and its
// output must match scripts/NAME.expected line by line. An expected line names only what it checks:
// every key it has must match, lists must have the same length, numbers agree to 1e-4.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "sim/SimRun.hpp"

namespace vl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A string "@name" in an expected line stands for a value the script cannot know ahead, such as
// an object's id: its first use takes the value found there, every later use must find the same.
// Expectations name pieces so by class and cell ("@thug(4,3)"), never by their numbers.
using Names = std::map<std::string, json>;

// Empty when `actual` has everything `expected` names; otherwise where it differs.
std::string Mismatch(const json& expected, const json& actual, Names& names, const std::string& at = "") {
    if (expected.is_object()) {
        if (!actual.is_object()) return at + ": expected an object";
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) return at + "." + it.key() + ": missing";
            std::string m = Mismatch(it.value(), actual[it.key()], names, at + "." + it.key());
            if (!m.empty()) return m;
        }
        return "";
    }
    if (expected.is_array()) {
        if (!actual.is_array() || actual.size() != expected.size())
            return at + ": expected a list of " + std::to_string(expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            std::string m = Mismatch(expected[i], actual[i], names, at + "[" + std::to_string(i) + "]");
            if (!m.empty()) return m;
        }
        return "";
    }
    if (expected.is_string() && expected.get<std::string>().starts_with("@")) {
        const auto [bound, first] = names.emplace(expected.get<std::string>(), actual);
        if (first || bound->second == actual) return "";
        return at + ": " + bound->first + " was " + bound->second.dump() + ", here " + actual.dump();
    }
    if (expected.is_number() && actual.is_number())
        return std::abs(expected.get<double>() - actual.get<double>()) <= 1e-4 ? ""
                                                                               : at + ": " + actual.dump();
    return expected == actual ? "" : at + ": expected " + expected.dump() + ", got " + actual.dump();
}

const fs::path kScripts = fs::path(VORLANS_TEST_DIR) / "sim" / "scripts";

std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kScripts))
        if (entry.path().extension() == ".sim") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One test per script, so a failing one shows alone, with its first line that differs.
class SimScript : public ::testing::TestWithParam<std::string> {};

// The script's output, run with `environment` set, matches its expected lines.
void ExpectScriptOutput(const std::string& name, const std::string& environment = "") {
    const fs::path script = kScripts / (name + ".sim");
    std::ifstream expectedIn(kScripts / (name + ".expected"));
    ASSERT_TRUE(expectedIn) << "no " << name << ".expected";
    std::vector<json> expected;
    for (std::string line; std::getline(expectedIn, line);)
        if (!line.empty()) expected.push_back(json::parse(line));

    const RunResult run = RunSim(script.string(), "", environment);
    Names names;
    bool anyError = false;
    for (std::size_t i = 0; i < std::min(expected.size(), run.lines.size()); ++i) {
        const json actual = json::parse(run.lines[i], nullptr, false);
        ASSERT_FALSE(actual.is_discarded()) << "output line " << i + 1 << " is not JSON: " << run.lines[i];
        anyError = anyError || actual.contains("error");
        const std::string differs = Mismatch(expected[i], actual, names);
        ASSERT_EQ(differs, "") << "output line " << i + 1 << " differs first\n  expected "
                               << expected[i].dump() << "\n  got      " << run.lines[i];
    }
    ASSERT_EQ(run.lines.size(), expected.size())
        << (run.lines.size() > expected.size() ? "more output from line " : "output ends before line ")
        << std::min(run.lines.size(), expected.size()) + 1;
    EXPECT_EQ(run.exitCode, anyError ? 1 : 0);
}

TEST_P(SimScript, MatchesItsExpectedOutput) {
    ExpectScriptOutput(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scripts, SimScript, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

std::vector<std::string> CatalogLanguages() {
    std::vector<std::string> codes;
    for (const auto& entry : fs::directory_iterator(fs::path(VORLANS_TEST_DIR) / ".." / "data" / "lang"))
        if (entry.path().extension() == ".json" && entry.path().stem() != "languages")
            codes.push_back(entry.path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

// No rule of the game depends on a text: the campaign plays the same in every language, which the
// driver takes from the environment as the game does.
class CampaignInLanguage : public ::testing::TestWithParam<std::string> {};

TEST_P(CampaignInLanguage, PlaysAsInEnglish) {
    const std::string environment = "LC_ALL= LC_MESSAGES= LANG=" + GetParam() + " LANGUAGE=" + GetParam();
    const RunResult shown = RunSim("", "load TitleScreen\nframes 2\ntext BtnNewCampaign\n", environment);
    ASSERT_EQ(shown.lines.size(), 2u);
    const json said = json::parse(shown.lines[1]);
    EXPECT_EQ(said["text"], "New Campaign");
    EXPECT_NE(said.value("shown", "New Campaign"), "New Campaign");  // the language is in force
    ExpectScriptOutput("campaign", environment);
}

INSTANTIATE_TEST_SUITE_P(Languages, CampaignInLanguage, ::testing::ValuesIn(CatalogLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(SimScriptTest, ThereAreScripts) {
    EXPECT_FALSE(ScriptNames().empty());
}

TEST(SimScriptTest, ReadsStandardInputAndFailsWithTwoOnAMissingFile) {
    RunResult fromInput = RunSim("", "load TestBoard\nlog\n");
    ASSERT_EQ(fromInput.lines.size(), 2u);
    EXPECT_EQ(fromInput.exitCode, 0);
    // A script that cannot be opened gives 2, apart from the 1 for a command that failed inside a
    // script.
    EXPECT_EQ(RunSim("/no/such/script.sim").exitCode, 2);
}

TEST(SimScriptTest, TheDataFolderIsNamedByOptionOrEnvironment) {
    std::string pattern = (fs::temp_directory_path() / "vorlans-simdata-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a modifiable,
    // null-terminated buffer and not a temporary string.
    const fs::path dir = mkdtemp(pattern.data());
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Only.scene.json") << R"({"objects": [{"name": "Here"}]})";
    const std::string script = "load Only\n";
    EXPECT_EQ(RunSim("--data " + dir.string(), script).lines,
              std::vector<std::string>{R"({"scene":"Only"})"});
    EXPECT_EQ(RunSim("", script, "VORLANS_DATA=" + dir.string()).lines,
              std::vector<std::string>{R"({"scene":"Only"})"});
    EXPECT_EQ(RunSim("", script).exitCode, 1);  // the game's own data has no such scene
    fs::remove_all(dir);
}

TEST(SimScriptTest, RunsRepeatExactly) {
    const std::string script = "load TestBoard\nrun\ntap 1 1\nrun\ntap 0 4\nrun 500\ndump\n";
    // Two separate processes must print the same lines, so results may not depend on addresses,
    // the clock or an unseeded random source.
    RunResult a = RunSim("", script), b = RunSim("", script);
    EXPECT_EQ(a.lines, b.lines);
}

}  // namespace
}  // namespace vl
