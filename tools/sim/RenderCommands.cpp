#include "sim/RenderCommands.hpp"

#include <memory>

#include "sim/SimSession.hpp"

#ifdef VORLANS_HAS_SDL
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/sdl/SdlWindow.hpp"
#endif

namespace vl {

std::string AttachRenderer(SimSession& session) {
#ifdef VORLANS_HAS_SDL
    const SimSession::Options& o = session.options();
    auto made = SdlOffscreen::Create(o.renderWidth, o.renderHeight, DefaultFontFile(o.dataDir));
    if (!made) return made.error();
    std::shared_ptr<SdlOffscreen> canvas = std::move(*made);
    // Frames are drawn only for a shot: nothing is shown between them, and the frame a shot
    // takes is drawn whole from the scene as it stands, as the window draws each frame.
    session.writeShot = [canvas](Engine& engine, const std::string& file) {
        canvas->Draw(engine);
        return canvas->WritePng(file);
    };
    return "";
#else
    (void)session;
    return "this vorlans-sim was built without SDL, so it cannot draw";
#endif
}

}  // namespace vl
