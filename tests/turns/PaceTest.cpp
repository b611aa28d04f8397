#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "sim/SimSession.hpp"
#include "state/Game.hpp"

namespace vl {
namespace {

using nlohmann::json;

struct Played {
    int frames = 0;  // every frame the two cycles took
    json pieces;
};

// Two whole cycles on the test board, the same taps each time, under the given options.
Played PlayTwoCycles(const std::string& options) {
    Game::current.reset();
    SimSession session(SimSession::Options{});
    std::istringstream in(
        "set-options " + options +
        "\nload TestBoard\nrun\ntap 3 2\nrun\ntap 1 4\nrun\ntap 4 2\nrun\ntap 1 3\nrun\ndump\n");
    std::ostringstream out;
    EXPECT_TRUE(session.RunScript(in, out)) << out.str();
    Played played;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const json j = json::parse(line);
        if (j.contains("frames")) played.frames += j["frames"].get<int>();
        if (j.contains("pieces")) played.pieces = j["pieces"];
    }
    Game::current.reset();
    return played;
}

TEST(PaceTest, FasterAnimationsAndASkippedEnemyPhasePlayTheSameGameInFewerFrames) {
    const Played normal = PlayTwoCycles("{}");
    const Played fast = PlayTwoCycles("{\"AnimationSpeed\": 4}");
    const Played skipped = PlayTwoCycles("{\"SkipEnemyAnimations\": true}");
    ASSERT_FALSE(normal.pieces.is_null());
    EXPECT_EQ(fast.pieces, normal.pieces);
    EXPECT_EQ(skipped.pieces, normal.pieces);
    EXPECT_LT(fast.frames * 2, normal.frames);  // every step still takes a frame of its own
    EXPECT_LT(skipped.frames, normal.frames);
}

}  // namespace
}  // namespace vl
