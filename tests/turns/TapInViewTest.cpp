// A tap lands on the tile the player touched as the board was shown, even when the camera moves
// in the frame that reads it: City1 opens with the camera gliding in, and at a tenth of a second a
// frame (a slow phone) the glide moved the board under the finger before the tap was read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SimScript.hpp"

namespace vl {
namespace {

TEST(TapInView, ATapWhileTheCameraGlidesLandsOnTheTileTouched) {
    const std::vector<nlohmann::json> out = test::RunSim(
        "dt 0.1\nnew-game\nset-player {\"GameType\": 0, \"MapNum\": 4, \"Vorlans\": [{\"Class\": "
        "\"dragoon\", "
        "\"Power\": 5}]}\nload City1\nchoices\nplay 3 2\nchoices\ndump\n");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1]["cell"], nlohmann::json::array({1, 1}));
    EXPECT_NE(out[2]["unit"], out[1]["unit"]) << "the dragoon's tap was taken";
    const nlohmann::json* dragoon = test::PieceById(out[3], out[1]["unit"]);
    ASSERT_NE(dragoon, nullptr);
    EXPECT_EQ((*dragoon)["cell"], nlohmann::json::array({3, 2}));
}

}  // namespace
}  // namespace vl
