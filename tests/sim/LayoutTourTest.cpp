// The layout tour (tools/layout/tour.sim) opens every screen and panel; at each, nothing the
// interface shows may leave its box, its panel or the screen, or cover another. The whole set of
// text sizes, languages and screens is tools/layout/check_layout.py; here a few that differ most.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sim/SimRun.hpp"

namespace vl {
namespace {

using nlohmann::json;

struct Setting {
    const char* name;
    const char* textScale;
    const char* language;
    int width;
};

void PrintTo(const Setting& s, std::ostream* os) {
    *os << s.name;
}

class LayoutTourTest : public ::testing::TestWithParam<Setting> {};

TEST_P(LayoutTourTest, NothingLeavesItsPlaceOnAnyScreen) {
    const Setting s = GetParam();
    const std::string tour = std::string(VORLANS_TEST_DIR) + "/../tools/layout/tour.sim";
    // "plain" and "long" are the test languages; any other is a catalog of the game's ("de").
    const std::string language = s.language;
    const bool catalog = language != "plain" && language != "long";
    const std::string prelude = std::string("set-options {\"TextScale\": ") + s.textScale +
                                ", \"DialogueTapCompletesSentence\": true" +
                                (catalog ? ", \"Language\": \"" + language + "\"" : std::string()) +
                                "}\nsave-options\ntext-language " + (catalog ? "plain" : language) +
                                "\nscreen-size " + std::to_string(s.width) + " 720\ninclude " + tour + "\n";
    RunResult run = RunSim("", prelude);
    int looks = 0;
    for (const std::string& line : run.lines) {
        const json j = json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        EXPECT_FALSE(j.contains("error")) << line;
        if (!j.contains("faults")) continue;
        ++looks;
        EXPECT_TRUE(j["faults"].empty()) << line;
    }
    EXPECT_GE(looks, 25);
    EXPECT_EQ(run.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LayoutTourTest,
    ::testing::Values(Setting{"Plain100OnAPhone", "1.0", "plain", 1558},
                      Setting{"Plain150", "1.5", "plain", 1280}, Setting{"Long125Wide", "1.25", "long", 1728},
                      Setting{"Long150", "1.5", "long", 1280}, Setting{"German150", "1.5", "de", 1280},
                      Setting{"Spanish150", "1.5", "es", 1280}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vl
