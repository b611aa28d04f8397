/*
 * Checks how a tool's command line is read: options with a value, flags, operands, and the lines
 * that must be refused. Parse turns a list of words into an argv, runs ParseToolOptions over it
 * and gathers what the option handlers stored in one Parsed. The table then compares that with
 * what each line should give, and a last test covers sizes such as 844x390.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/ToolOptions.hpp"

namespace vl {
namespace {

struct Parsed {
    bool ok = false;
    // Starts at 1, so a line without --maps leaves 1 here.
    int maps = 1;
    bool quiet = false;
    std::vector<std::string> operands;
};

Parsed Parse(std::vector<std::string> words, bool takesOperands) {
    // The first entry stands for the program's name, so the words under test begin at index 1.
    std::vector<char*> argv{const_cast<char*>("tool")};
    // argv points into the strings of `words`, which is Parse's own copy and lives until it
    // returns.
    for (std::string& w : words)
        argv.push_back(w.data());
    Parsed p;
    const auto operand = [&](const std::string& o) { p.operands.push_back(o); };
    // The handlers write straight into p. The false after the --quiet handler marks an option
    // without a value: --quiet may end the line, while --maps there is refused. A null operand
    // handler stands for a tool that takes no operands.
    p.ok = ParseToolOptions(static_cast<int>(argv.size()), argv.data(),
                            {{"--maps", WholeAtLeast(p.maps, 1)},
                             {"--quiet",
                              [&](const std::string&) {
                                  p.quiet = true;
                                  return true;
                              },
                              false}},
                            takesOperands ? std::function<void(const std::string&)>(operand) : nullptr);
    return p;
}

TEST(ToolOptionsTest, ReadsValuesFlagsAndOperandsAndRefusesAWrongLine) {
    struct Case {
        std::vector<std::string> words;
        bool takesOperands;
        bool ok;
        int maps;
        bool quiet;
        std::vector<std::string> operands;
    };
    const Case cases[] = {
        {{}, false, true, 1, false, {}},
        {{"--maps", "4", "--quiet"}, false, true, 4, true, {}},
        {{"a.sim", "--maps", "2", "b.sim"}, true, true, 2, false, {"a.sim", "b.sim"}},
        {{"--maps"}, false, false, 1, false, {}},         // the value is missing
        {{"--maps", "0"}, false, false, 0, false, {}},    // below the least
        {{"--maps", "two"}, false, false, 1, false, {}},  // not a number
        {{"--other"}, true, false, 1, false, {}},         // unknown options are never operands
        {{"a.sim"}, false, false, 1, false, {}},          // a tool without operands
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.words, c.takesOperands);
        const std::string line = ::testing::PrintToString(c.words);
        EXPECT_EQ(p.ok, c.ok) << line;
        // After a refusal only `ok` counts, so the other columns of the refused rows are not
        // compared.
        if (c.ok) {
            EXPECT_EQ(p.maps, c.maps) << line;
            EXPECT_EQ(p.quiet, c.quiet) << line;
            EXPECT_EQ(p.operands, c.operands) << line;
        }
    }
}

TEST(ToolOptionsTest, ASizeIsWidthByHeightWithinLimits) {
    int w = 0, h = 0;
    EXPECT_TRUE(ParseSize("844x390", w, h));
    EXPECT_EQ(w, 844);
    EXPECT_EQ(h, 390);
    // Each of these lacks a side or has one outside the limits; w and h are not looked at after a
    // refusal.
    for (const char* wrong : {"844", "0x390", "844x0", "9000x10", "x390", "844x"})
        EXPECT_FALSE(ParseSize(wrong, w, h)) << wrong;
}

}  // namespace
}  // namespace vl
