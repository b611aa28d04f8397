#include "sim/RenderCommands.hpp"

#include <memory>

#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"

#ifdef VORLANS_HAS_SDL
#include "platform/sdl/SdlOffscreen.hpp"
#include "platform/sdl/SdlWindow.hpp"
#endif

namespace vl {

namespace {

CommandResult Shot(SimSession& s, const CommandArgs& a) {
    if (a.rest.empty()) return CommandResult::Fail("usage: shot FILE");
    if (!s.writeShot) return CommandResult::Fail("shot needs vorlans-sim --render WxH");
    std::string error = s.writeShot(s.engine(), a.rest);
    if (!error.empty()) return CommandResult::Fail(error);
    return CommandResult::Print({{"shot", a.rest}});
}

}  // namespace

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
    session.AddCommands(AddRenderCommands);
    return "";
#else
    (void)session;
    return "this vorlans-sim was built without SDL, so it cannot draw";
#endif
}

void AddRenderCommands(CommandTable& table) {
    table.Add("shot", Shot);
}

}  // namespace vl
