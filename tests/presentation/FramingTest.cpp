#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "presentation/Framing.hpp"
#include "sim/SimRun.hpp"

namespace vl {
namespace {

// A 1280 x 720 screen seen at half height 2: 180 pixels to a unit, the view 7.1 x 4 units.
constexpr Vec2 kScreen{1280, 720};
constexpr float kSize = 2;

TEST(RestingViewTest, TheViewMovesOnlyAsFarAsThePiecesNeed) {
    const WorldBox middle{-0.5f, -0.5f, 0.5f, 0.5f};
    struct Case {
        const char* what;
        std::vector<WorldBox> boxes;
        std::vector<Rect> buttons;
        Vec2 expected;
    };
    const Case cases[] = {
        {"every piece shows: the view stays", {middle}, {}, {0, 0}},
        {"a head above the top edge: the view rises to it", {middle, {0, 1.5f, 0.4f, 2.3f}}, {}, {0, 0.3f}},
        {"a piece under a button down the right side: the view moves it clear",
         {middle, {2.6f, 1.2f, 3.0f, 1.8f}},
         {{1100, 0, 180, 720}},
         {0.45f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 at = RestingView(c.boxes, c.buttons, {0, 0}, kSize, kScreen);
        EXPECT_NEAR(at.x, c.expected.x, 0.051f);
        EXPECT_NEAR(at.y, c.expected.y, 0.051f);
    }
}

TEST(RestingViewTest, PiecesThatCannotAllShowLeaveTheFewestCut) {
    // Wider than the view: whatever the view, one of the two is cut; the nearer view is kept.
    const std::vector<WorldBox> boxes{{-4, 0, -3.8f, 0.2f}, {3.8f, 0, 4, 0.2f}};
    const Vec2 at = RestingView(boxes, {}, {0, 0}, kSize, kScreen);
    EXPECT_LE(std::fabs(at.x), 0.5f);
}

// A dialogue's view: the speaker at the middle, the box over the bottom quarter of the screen.
TEST(ViewShowingTest, ADialogueKeepsItsSpeakerAndSubjectAboveTheBox) {
    const std::vector<Rect> box{{120, 506, 1040, 190}};
    const WorldBox speaker{-0.3f, -0.2f, 0.3f, 1.1f};
    struct Case {
        const char* what;
        std::vector<WorldBox> boxes;
        bool moves, widens;
    };
    const Case cases[] = {
        {"the speaker alone: the view stays", {speaker}, false, false},
        {"a subject just below: the view lowers to show it above the box",
         {speaker, {0.5f, -0.8f, 1.1f, 0.3f}},
         true,
         false},
        {"a subject far below: the view draws back", {speaker, {0.5f, -2.2f, 1.1f, -1.0f}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CameraView view = ViewShowing(c.boxes, box, {0, 0}, 1.4f, kScreen);
        EXPECT_EQ(view.at.x != 0 || view.at.y != 0, c.moves);
        EXPECT_EQ(view.size > 1.4f, c.widens);
        EXPECT_LE(view.size, 2.5f);
        // Nothing of any box under the dialogue box or above the screen.
        const float perUnit = kScreen.y / (2 * view.size);
        for (const WorldBox& b : c.boxes) {
            EXPECT_LE(kScreen.y / 2 - (b.y0 - view.at.y) * perUnit, box[0].y + 1);
            EXPECT_GE(kScreen.y / 2 - (b.y1 - view.at.y) * perUnit, -1);
        }
    }
}

// Every map's opening view, on the narrowest and the widest screen the game has: every piece with
// its banner, and the turn arrow, inside the view and clear of the buttons.
TEST(FramingTourTest, EveryMapOpensWithEveryPieceInViewAndClearOfTheButtons) {
    std::string script;
    for (int width : {1280, 1728}) {
        script += "screen-size " + std::to_string(width) + " 720\n";
        for (const char* map :
             {"Tutorial1", "Tutorial2", "Tutorial3", "City1", "Story5", "Story6", "Story7", "Story8",
              "Story9", "Story10", "Story11", "Story12", "Story13", "Story14", "Story15", "Story16"})
            script += std::string("load ") + map + "\nchoices\nframes 120\nframing\n";
    }
    const RunResult run = RunSim("", script);
    int looks = 0;
    for (const std::string& line : run.lines) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        EXPECT_FALSE(j.contains("error")) << line;
        if (!j.contains("faults")) continue;
        ++looks;
        EXPECT_TRUE(j["faults"].empty()) << line;
    }
    EXPECT_EQ(looks, 32);
}

// The campaign played by its winning lines (tests/sim/scripts/campaign.sim), every dialogue looked
// at once its camera has come to rest: the speaker and the pieces its lines are about inside the
// view, above the box and clear of the buttons. The narrowest screen, and the widest with reduced
// motion (the camera cuts instead of gliding); tools/layout/check_framing.py runs every shape.
std::string CampaignWatchingDialogues(int width, bool reducedMotion) {
    const std::string dir = std::string(VORLANS_TEST_DIR) + "/sim/scripts/";
    std::string script = "screen-size " + std::to_string(width) + " 720\nframing-dialogues on\n";
    std::ifstream campaign(dir + "campaign.sim");
    for (std::string line; std::getline(campaign, line);) {
        if (line.rfind("include ", 0) == 0) line = "include " + dir + line.substr(8);
        script += line + "\n";
        // Set once the run has begun: on the title screen the options would come with a run to replace.
        if (reducedMotion && line == "await Tutorial1") script += "set-options {\"ReducedMotion\": true}\n";
    }
    return script + "framing-dialogues\n";
}

TEST(FramingTourTest, EveryDialogueShowsItsSpeakerAndSubjectAboveTheBox) {
    for (const bool reducedMotion : {false, true}) {
        SCOPED_TRACE(reducedMotion ? "reduced motion, 1728 x 720" : "1280 x 720");
        const RunResult run =
            RunSim("", CampaignWatchingDialogues(reducedMotion ? 1728 : 1280, reducedMotion));
        ASSERT_FALSE(run.lines.empty());
        for (const std::string& line : run.lines)
            EXPECT_EQ(line.find("\"error\""), std::string::npos) << line;
        const nlohmann::json j = nlohmann::json::parse(run.lines.back(), nullptr, false);
        ASSERT_TRUE(j.contains("dialogues")) << run.lines.back();
        EXPECT_GE(j["dialogues"].get<int>(), 60);
        EXPECT_EQ(j["unsettled"], 0);
        EXPECT_TRUE(j["faults"].empty()) << j["faults"].dump(1);
    }
}

}  // namespace
}  // namespace vl
