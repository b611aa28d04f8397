// The window without a GPU redraws only what changed: played through scenes with many texts, what
// it shows must be, frame after frame, what a full redraw of the same frame shows.
#ifdef VORLANS_HAS_SDL
#include "sim/PresenterCheck.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/sdl/SdlWindow.hpp"
#include "sim/SimSession.hpp"
#include "state/Game.hpp"

namespace vl {
namespace {

struct Played {
    std::int64_t compared = 0;
    std::vector<std::string> differences;
};

Played PlayChecked(const std::string& script, int width, int height) {
    Played played;
    auto made = PresenterCheck::Create(width, height, DefaultFontFile(VORLANS_DATA_DIR));
    EXPECT_TRUE(made.ok()) << made.error();
    if (!made) return played;
    PresenterCheck& check = **made;
    SimSession session(SimSession::Options{});
    int frame = 0;
    session.drawFrame = [&](Engine& engine) {
        ++frame;
        if (std::string d = check.Frame(engine); !d.empty())
            played.differences.push_back(engine.scene().Name() + " frame " + std::to_string(frame) + ": " +
                                         d);
    };
    std::istringstream in(script);
    std::ostringstream out;
    EXPECT_TRUE(session.RunScript(in, out)) << out.str();
    Game::current.reset();
    played.compared = check.framesCompared;
    return played;
}

// Every page of the diary's men in a row, each page's long text wrapped over several lines where
// the one before had other lines; then a dialogue typing its sentences into a box, two lines each,
// and the next sentence replacing it.
TEST(PresenterCheckTest, WrappedTextsLeaveNothingOfTheTextBefore) {
    std::string script = "load TitleScreen\npress BtnDiary\nrun 200\npress BtnMyMen\n";
    for (int i = 0; i <= 5; ++i)
        script += "press Dude" + std::to_string(i) + "\nrun 12\n";
    script += "load Tutorial2\nframes 150\nclick 640 600\nframes 150\nclick 640 600\nframes 60\n";
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{844, 390}}) {
        const Played played = PlayChecked(script, w, h);
        EXPECT_GT(played.compared, 200) << w << "x" << h;
        EXPECT_TRUE(played.differences.empty())
            << w << "x" << h << ", the first of " << played.differences.size() << ": "
            << (played.differences.empty() ? "" : played.differences[0]);
    }
}

}  // namespace
}  // namespace vl
#endif
