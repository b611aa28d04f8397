// The driver's `fork`: a copy goes on from the position exactly as a fresh driver that played the
// same moves would, and nothing the copy does reaches the driver it came from.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "sim/SimRun.hpp"

namespace vl {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Story16 entered with the roster its winning line starts with, at its first turn.
const std::string kStart =
    "set-player {\"GameType\": 0, \"MapNum\": 16, \"Vorlans\": [{\"Class\": \"duelist\", \"Power\": 4}, "
    "{\"Class\": \"inquisitor\", \"Power\": 5}, {\"Class\": \"knight\", \"Power\": 5}]}\n"
    "load Story16\n";

json Line(const RunResult& run, std::size_t i) {
    return i < run.lines.size() ? json::parse(run.lines[i]) : json();
}

TEST(ForkTest, ACopyPlaysOnAsAFreshDriverWouldAndTheDriverStandsWhereItWas) {
    const RunResult fresh = RunSim("", kStart + "play 4 2\nplay 5 1\ndump\n");
    // The copy is made after the first move; the driver goes on after it ends as if it never was.
    const RunResult forked = RunSim("", kStart +
                                            "play 4 2\nchoices\nfork\nplay 5 1\ndump\nunfork\nchoices\n"
                                            "fork\nfork\nunfork\nunfork\nplay 5 1\ndump\nbogus\n");
    ASSERT_EQ(forked.lines.size(), 12u) << forked.lines.back();
    const json freshDump = Line(fresh, 1);
    EXPECT_TRUE(Line(forked, 2).contains("fork"));
    EXPECT_EQ(Line(forked, 3)["pieces"], freshDump["pieces"]);
    EXPECT_EQ(Line(forked, 3)["frame"], freshDump["frame"]);
    EXPECT_EQ(Line(forked, 4)["unfork"], Line(forked, 2)["fork"]);
    EXPECT_EQ(Line(forked, 5), Line(forked, 1)) << "the driver's turn on offer is as before the copy";
    EXPECT_EQ(Line(forked, 6)["fork"], Line(forked, 9)["unfork"]) << "copies nest";
    EXPECT_EQ(Line(forked, 10)["pieces"], freshDump["pieces"]);
    EXPECT_EQ(Line(forked, 10)["frame"], freshDump["frame"]);
    // Line numbers count the lines the copies read too.
    EXPECT_EQ(Line(forked, 11)["line"], 16);
}

TEST(ForkTest, ForkIsRefusedWhereNoCopyCanServe) {
    const fs::path script = fs::temp_directory_path() / ("vorlans-fork-script-" + std::to_string(getpid()));
    std::ofstream(script) << "fork\n";
    const RunResult fromFile = RunSim(script.string());
    fs::remove(script);
    const RunResult refused = RunSim("", "unfork\nfork /dev/null /dev/null\nfork one\n");
    ASSERT_EQ(fromFile.lines.size(), 1u);
    EXPECT_EQ(Line(fromFile, 0)["error"],
              "fork serves only a driver reading its commands from standard input");
    ASSERT_EQ(refused.lines.size(), 3u);
    EXPECT_EQ(Line(refused, 0)["error"], "unfork ends only a copy that fork made here");
    EXPECT_EQ(Line(refused, 1)["error"], "fork takes two named pipes (mkfifo)");
    EXPECT_EQ(Line(refused, 2)["error"], "usage: fork, or fork IN OUT (two named pipes)");
}

// A copy on named pipes goes on by itself after the driver has ended, with its data its own: the
// map in play it writes stays in its memory, and the driver's data folder keeps what it held.
TEST(ForkTest, ACopyOnPipesGoesOnByItselfAndWritesNothingOfTheDrivers) {
    const fs::path dir = fs::temp_directory_path() / ("vorlans-fork-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    const std::string in = (dir / "in").string(), out = (dir / "out").string();
    ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    const RunResult driver = RunSim("", "data-dir " + (dir / "data").string() + "\n" + kStart +
                                            "choices\nresume-write\nfork " + in + " " + out + "\n");
    ASSERT_EQ(driver.lines.size(), 3u);
    EXPECT_TRUE(Line(driver, 2).contains("fork"));
    const auto written = fs::last_write_time(dir / "data" / "VorlansResume.json");

    std::ofstream commands(in);
    std::ifstream answers(out);
    commands << "play 4 2\nchoices\nresume\n" << std::flush;
    std::string turn, kept;
    ASSERT_TRUE(std::getline(answers, turn));
    ASSERT_TRUE(std::getline(answers, kept));
    commands.close();
    EXPECT_EQ(json::parse(turn)["scene"], "Story16");
    EXPECT_EQ(json::parse(kept)["moves"], 1) << kept;
    EXPECT_EQ(json::parse(kept)["file"]["moves"].size(), 1u) << "the copy's own map in play";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(fs::last_write_time(dir / "data" / "VorlansResume.json"), written);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vl
