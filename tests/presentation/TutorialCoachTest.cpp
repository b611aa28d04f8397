#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "board/DirectedPlay.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/input/DeviceWords.hpp"
#include "presentation/BoardAids.hpp"
#include "presentation/TutorialCoach.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"

namespace vl {
namespace {

class TutorialCoachTest : public ::testing::Test {
protected:
    void SetUp() override { Game::current.reset(); }
    void TearDown() override { Game::current.reset(); }

    std::string Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_TRUE(session.RunScript(in, out)) << out.str();
        return out.str();
    }
    void Start(int map, const std::string& options = "{}") {
        Run("new-game\nset-options " + options + "\nset-player {\"GameType\": 0, \"MapNum\": " +
            std::to_string(map) + ", \"Vorlans\": []}\nload Tutorial" + std::to_string(map) + "\n");
    }
    TutorialCoach& Coach() {
        TutorialCoach* coach = session.engine().scene().FindObjectOfType<TutorialCoach>();
        EXPECT_NE(coach, nullptr);
        return *coach;
    }
    // The line on show, or "" while the note is hidden.
    std::string Shown() {
        TutorialCoach& coach = Coach();
        const SceneObject* panel = coach.Panel.Get();
        if (!panel || !panel->ActiveInHierarchy() || !coach.HintText) return "";
        return coach.HintText->text;
    }

    SimSession session{SimSession::Options{}};
};

TEST_F(TutorialCoachTest, EveryDirectedTurnOfEachTutorialMapSaysWhatToDo) {
    for (int map = 1; map <= 3; ++map) {
        SCOPED_TRACE(map);
        Start(map);
        const std::vector<Vec2> script = DirectedPlay::ScriptFor(map);
        const std::vector<std::string>& hints = Coach().Hints;
        ASSERT_EQ(hints.size(), script.size());
        for (std::size_t i = 0; i < script.size(); ++i)
            if (script[i].x >= 0) {
                EXPECT_FALSE(hints[i].empty()) << "turn " << i + 1;
            }
        EXPECT_FALSE(Coach().WrongTapLines.empty());
    }
}

// Tutorial1 opens on Percival at (0,4), the lit tile (2,4); (0,0) holds a tree, (6,6) is open ground.
TEST_F(TutorialCoachTest, ATapOffTheLitTileIsAnsweredWithALineAndAShakeAndTheTurnStillWaits) {
    Start(1);
    // Taps on tiles while the opening dialogue reads are the dialogue's, not wrong taps.
    Run("frames 40\ntap 3 3\nframes 30\ntap 6 6\nchoices\nframes 1\n");
    TutorialCoach& coach = Coach();
    EXPECT_EQ(coach.WrongTaps(), 0);
    EXPECT_EQ(Shown(), coach.Hints[0]);

    Run("tap 6 6\nframes 5\n");
    EXPECT_EQ(coach.WrongTaps(), 1);
    EXPECT_EQ(Shown(), coach.WrongTapLines[0]);
    EXPECT_NE(coach.ShakeOffset(), 0);
    Run("tap 0 0\n");
    EXPECT_EQ(coach.WrongTaps(), 2);
    EXPECT_EQ(Shown(), coach.WrongTapLines[1]);

    // The answer fades back to the turn's line; the lit tile plays on, to the next turn's line.
    Run("frames 200\n");
    EXPECT_EQ(Shown(), coach.Hints[0]);
    EXPECT_EQ(coach.ShakeOffset(), 0);
    Run("play 2 4\nchoices\nframes 1\n");
    EXPECT_EQ(Shown(), coach.Hints[1]);
    EXPECT_EQ(coach.WrongTaps(), 2);
}

TEST_F(TutorialCoachTest, WithReducedMotionTheAnswerComesWithoutTheShake) {
    Start(1, "{\"ReducedMotion\": true}");
    Run("choices\nframes 1\ntap 6 6\nframes 5\n");
    EXPECT_EQ(Coach().WrongTaps(), 1);
    EXPECT_EQ(Shown(), Coach().WrongTapLines[0]);
    EXPECT_EQ(Coach().ShakeOffset(), 0);
}

// Tutorial2's ninth entry prescribes nothing and the script ends after it: the turn it frees is
// announced once, and no tap is wrong on a free turn.
TEST_F(TutorialCoachTest, AFreeTurnIsAnnouncedAndNoTapOnItIsWrong) {
    Start(2);
    Run("play 3 3\nplay 5 3\nplay 5 1\nplay 5 6\nplay 3 1\nplay 5 5\nplay 2 1\nplay 6 1\nchoices\nframes "
        "1\n");
    TutorialCoach& coach = Coach();
    EXPECT_EQ(coach.CurrentEntry(), 8);
    EXPECT_EQ(Shown(), coach.Hints[8]);
    Run("tap 6 6\nframes 1\n");
    EXPECT_EQ(coach.WrongTaps(), 0);
    Run("play 4 2\nchoices\nframes 1\n");
    EXPECT_EQ(coach.CurrentEntry(), -1);
    EXPECT_EQ(Shown(), "");
}

// Tutorial2's third directed turn is Hilda's charge at the shielded brute: the shield's lesson
// opens as soon as she has bounced back, before Robin's turn, and not at her next move.
TEST_F(TutorialCoachTest, TheShieldLessonFollowsTheBounceAtOnce) {
    Start(2);
    Run("play 3 3\nplay 5 3\n");
    const std::string charged = Run("play 5 1\nframes 100\ntext Box/Text\n");
    EXPECT_NE(charged.find("bounced off"), std::string::npos) << charged;
    // Reading it through leads to Robin's shot at the lookout, the turn after the charge.
    const nlohmann::json next = nlohmann::json::parse(Run("choices\n"));
    EXPECT_EQ(next["class"], "ranger");
    EXPECT_EQ(next["offered"], nlohmann::json::parse("[[5, 6]]"));
}

// A line that says "tap" or names the mouse needs its keys wording, or a player on keys is told to
// do what he cannot; and every key place in that wording must be one the game fills.
TEST_F(TutorialCoachTest, EveryLineThatSaysTapHasAKeysWordingWithItsPlacesFilled) {
    for (int map = 1; map <= 3; ++map) {
        Start(map);
        const TutorialCoach& coach = Coach();
        for (std::size_t i = 0; i < coach.Hints.size(); ++i) {
            SCOPED_TRACE("Tutorial" + std::to_string(map) + " turn " + std::to_string(i + 1));
            const std::string& hint = coach.Hints[i];
            const bool saysTap = hint.find("Tap") != std::string::npos ||
                                 hint.find("tap") != std::string::npos ||
                                 hint.find("mouse") != std::string::npos;
            for (InputDevice device : {InputDevice::Keyboard, InputDevice::Pad}) {
                const std::string shown = English(coach.HintFor(i, device));
                EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
                if (saysTap) {
                    EXPECT_NE(shown, hint);
                }
            }
            EXPECT_EQ(English(coach.HintFor(i, InputDevice::Pointer)), hint);
        }
    }
}

// The line and the board's buttons switch as the player does: a key, then the pad, then the mouse.
TEST_F(TutorialCoachTest, TheLineAndTheBoardButtonsNameTheDeviceLastUsed) {
    Start(1);
    Run("frames 40\ntap 3 3\nframes 30\ntap 6 6\nchoices\nframes 1\n");
    TutorialCoach& coach = Coach();
    ASSERT_EQ(Shown(), coach.Hints[0]);
    auto* aids = session.engine().scene().FindObjectOfType<BoardAids>();
    ASSERT_TRUE(aids && aids->IntentsKey);
    const auto cap = [&] {
        return aids->IntentsKey->object().ActiveInHierarchy() ? aids->IntentsKey->text : "";
    };
    EXPECT_EQ(cap(), "");

    struct Case {
        std::string command;
        std::vector<std::string> said;
        std::string cap;
    };
    const Case cases[] = {
        {"key left", {"Press C ", "then Enter."}, "I"},
        {"pad left", {"Press RB ", "then A."}, "Y"},
        {"key right", {"Press C ", "then Enter."}, "I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Run(c.command + "\nframes 1\n");
        for (const std::string& words : c.said)
            EXPECT_NE(Shown().find(words), std::string::npos) << Shown();
        EXPECT_EQ(cap(), c.cap);
        EXPECT_EQ(aids->IntentsCaption->text, "Intents");
    }
    Run("click 5 5\nframes 1\n");
    EXPECT_EQ(Shown(), coach.Hints[0]);
    EXPECT_EQ(cap(), "");
}

}  // namespace
}  // namespace vl
