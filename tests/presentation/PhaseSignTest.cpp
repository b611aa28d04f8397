/*
 * Plays a scripted session on the test board and compares what the phase sign showed with what
 * each set of options should give. WatchTwoCycles hooks into the session's drawn frames, looks up
 * the sign in each and condenses what it sees into a Watched. It clears Game::current before and
 * after, so the options of one run do not reach the next.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/draw/Ui.hpp"
#include "presentation/PhaseSign.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"

namespace vl {
namespace {

struct Watched {
    std::vector<std::string> phases;  // each phase the sign came to show, in order
    std::int32_t turn = 0;
    bool moved = false;  // the sign left its place at some frame
};

// Two whole cycles on the test board under the given options, the sign looked at every frame.
Watched WatchTwoCycles(const std::string& options) {
    Game::current.reset();
    SimSession session(SimSession::Options{});
    Watched watched;
    float restY = 0;
    bool restKnown = false;
    session.drawFrame = [&](Engine& engine) {
        const PhaseSign* sign = engine.scene().FindObjectOfType<PhaseSign>();
        if (!sign) return;
        // Notes a phase only when it differs from the last one noted, so it counts once however
        // many frames it stays up.
        if (!sign->ShownPhase().empty() &&
            (watched.phases.empty() || watched.phases.back() != sign->ShownPhase()))
            watched.phases.push_back(sign->ShownPhase());
        watched.turn = sign->Turn();
        if (const SceneObject* o = sign->Sign.Get()) {
            const float y = o->GetComponent<UiRect>()->offset.y;
            // The first height seen serves as the resting place; any later difference marks the
            // sign as moved for good.
            if (!restKnown) restY = y, restKnown = true;
            watched.moved = watched.moved || y != restY;
        }
    };
    std::istringstream in("set-options " + options +
                          "\nload TestBoard\nrun\ntap 3 2\nrun\ntap 1 4\nrun\ntap 4 2\nrun\ntap 1 4\nrun\n");
    std::ostringstream out;
    EXPECT_TRUE(session.RunScript(in, out)) << out.str();
    Game::current.reset();
    return watched;
}

TEST(PhaseSignTest, TheSignFollowsTheCycleAndLeavesOutWhatPassesUnseen) {
    const std::vector<std::string> cycle = {"player", "enemy", "queen", "player", "enemy", "queen", "player"};
    // The enemy phase never comes up when its animations are skipped, so the sign goes straight
    // from player to queen.
    const std::vector<std::string> skipped = {"player", "queen", "player", "queen", "player"};
    struct Case {
        const char* options;
        std::vector<std::string> phases;
        bool nudges;
    };
    const Case cases[] = {
        {"{}", cycle, true},
        {"{\"AnimationSpeed\": 4}", cycle, true},
        {"{\"SkipEnemyAnimations\": true}", skipped, true},
        {"{\"ReducedMotion\": true}", cycle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const Watched w = WatchTwoCycles(c.options);
        EXPECT_EQ(w.phases, c.phases);
        // Both lists end in a third player phase, which belongs to turn 3.
        EXPECT_EQ(w.turn, 3);
        EXPECT_EQ(w.moved, c.nudges);
    }
}

TEST(PhaseSignTest, EveryPhaseHasPlainWords) {
    for (const char* phase : {"player", "enemy", "queen", "neutral"})
        EXPECT_FALSE(PhaseSign::CaptionFor(phase).empty()) << phase;
    EXPECT_EQ(PhaseSign::CaptionFor("player"), "Your move");
}

}  // namespace
}  // namespace vl
