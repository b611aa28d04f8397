// Scenario tests written as driver scripts: each scripts/NAME.sim runs through vorlans-sim and its
// output must match scripts/NAME.expected line by line. An expected line names only what it checks:
// every key it has must match, lists must have the same length, numbers agree to 1e-4.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace vl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What one run of the program gave: its output lines without their newlines, and its exit code.
// The code stays -1 if the program could not be started or did not exit normally.
struct RunResult {
    std::vector<std::string> lines;
    int exitCode = -1;
};

// Runs the program through the shell and waits for it to end. The input goes through a temporary
// file because popen opens a pipe in one direction, used here for the output. An environment text
// such as "VORLANS_DATA=/dir" is put before the command, where the shell sets it for that command
// alone.
RunResult RunSim(const std::string& arguments, const std::string& input = "",
                 const std::string& environment = "") {
    // The process id keeps test processes that run at the same time from writing over each other's
    // input.
    fs::path inputFile = fs::temp_directory_path() / ("vorlans-sim-input-" + std::to_string(::getpid()));
    std::ofstream(inputFile) << input;
    std::string command = environment + " " + std::string(VORLANS_SIM_PATH) + " " + arguments + " < " +
                          inputFile.string() + " 2>/dev/null";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string line;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        // fgets returns at most 4095 characters at a time, so a longer line arrives in pieces and
        // is joined here until its newline comes.
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            result.lines.push_back(line);
            line.clear();
        }
    }
    // pclose waits for the program and returns a wait status, not the exit code itself; a program
    // ended by a signal has no exit code.
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove(inputFile);
    return result;
}

// Empty when `actual` has everything `expected` names; otherwise where it differs.
std::string Mismatch(const json& expected, const json& actual, const std::string& at = "") {
    // Walks the expected value alone, so keys that only the output has are ignored. The path grows
    // on the way down, which makes a message read like ".units[2].hp: missing".
    if (expected.is_object()) {
        if (!actual.is_object()) return at + ": expected an object";
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) return at + "." + it.key() + ": missing";
            std::string m = Mismatch(it.value(), actual[it.key()], at + "." + it.key());
            if (!m.empty()) return m;
        }
        return "";
    }
    if (expected.is_array()) {
        // Unlike objects, lists must agree in length; this also keeps the index below within the
        // output's list.
        if (!actual.is_array() || actual.size() != expected.size())
            return at + ": expected a list of " + std::to_string(expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            std::string m = Mismatch(expected[i], actual[i], at + "[" + std::to_string(i) + "]");
            if (!m.empty()) return m;
        }
        return "";
    }
    // Compares as doubles, so 1 and 1.0 are equal and 2.00005 passes for 2. Without this case
    // floats would have to match exactly.
    if (expected.is_number() && actual.is_number())
        return std::abs(expected.get<double>() - actual.get<double>()) <= 1e-4 ? ""
                                                                               : at + ": " + actual.dump();
    return expected == actual ? "" : at + ": expected " + expected.dump() + ", got " + actual.dump();
}

TEST(SimScriptTest, EveryScriptMatchesItsExpectedOutput) {
    const fs::path dir = fs::path(VORLANS_TEST_DIR) / "sim" / "scripts";
    int scripts = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".sim") continue;
        // Counted so that an empty folder fails at the end instead of passing without a check.
        ++scripts;
        SCOPED_TRACE(entry.path().filename().string());
        fs::path expectedFile = entry.path();
        expectedFile.replace_extension(".expected");
        std::ifstream expectedIn(expectedFile);
        ASSERT_TRUE(expectedIn) << "no " << expectedFile;
        std::vector<json> expected;
        for (std::string line; std::getline(expectedIn, line);)
            if (!line.empty()) expected.push_back(json::parse(line));

        RunResult run = RunSim(entry.path().string());
        // Must come before the loop, which indexes the output by the number of expected lines.
        ASSERT_EQ(run.lines.size(), expected.size());
        bool anyError = false;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // With exceptions turned off, a bad line gives a discarded value, and the test can
            // report the line itself.
            json actual = json::parse(run.lines[i], nullptr, false);
            ASSERT_FALSE(actual.is_discarded()) << "line " << i + 1 << " is not JSON: " << run.lines[i];
            anyError = anyError || actual.contains("error");
            EXPECT_EQ(Mismatch(expected[i], actual), "") << "output line " << i + 1;
        }
        // The expected exit code follows from the output: 1 if any line had an "error" key,
        // otherwise 0. A script may therefore test errors on purpose.
        EXPECT_EQ(run.exitCode, anyError ? 1 : 0);
    }
    EXPECT_GT(scripts, 0);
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
