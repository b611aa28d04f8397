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
    auto drawn = std::make_shared<bool>(false);
    session.drawFrame = [canvas, drawn](Engine& engine) {
        canvas->Draw(engine);
        *drawn = true;
    };
    session.writeShot = [canvas, drawn](Engine& engine, const std::string& file) {
        // A shot before the first frame shows the scene as loaded.
        if (!*drawn) canvas->Draw(engine);
        return canvas->WritePng(file);
    };
    return "";
#else
    (void)session;
    return "this vorlans-sim was built without SDL, so it cannot draw";
#endif
}

}  // namespace vl
