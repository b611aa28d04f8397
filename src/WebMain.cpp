// The game in a browser page: the entry the page calls, and the questions its tests may ask.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GameComponents.hpp"
#include "events/Dialogue.hpp"
#include "platform/Engine.hpp"
#include "platform/core/Catalog.hpp"
#include "platform/draw/Camera.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/draw/Ui.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/web/WebGame.hpp"
#include "presentation/SeedEntry.hpp"
#include "presentation/ShowHide.hpp"
#include "presentation/TitleScreen.hpp"
#include "rules/BoardPoint.hpp"
#include "state/Game.hpp"
#include "state/SaveLoad.hpp"
#include "turns/StateDump.hpp"

EM_JS(void, vl_page_started, (vl::WebGame * game), { Module.vorlans.started(game); });
EM_JS(void, vl_page_failed, (const char* why), { Module.vorlans.failed(UTF8ToString(why)); });
EM_JS(void, vl_page_reply, (const char* json), { Module.vorlans.reply = UTF8ToString(json); });

namespace {

void Reply(const nlohmann::json& answer) {
    vl_page_reply(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

nlohmann::json PointAt(const vl::WebGame& game, vl::Vec2 logical) {
    const vl::Vec2 css = game.ToCss(logical);
    return nlohmann::json::array({css.x, css.y});
}

// The text a button shows: its own, or that of a text among its children.
bool ButtonShows(vl::SceneObject& button, const std::string& text) {
    if (auto* own = button.GetComponent<vl::UiText>(); own && own->text == text) return true;
    for (const vl::ObjectRef& child : button.Children())
        if (auto* t = child ? child->GetComponent<vl::UiText>() : nullptr; t && t->enabled && t->text == text)
            return true;
    return false;
}

// The pieces on the board and the cells lit as the player's choices, read from the state the
// driver dumps: [{"tag", "name", "cell"}] of the units in play, [{"cell", "colour"}] of the tiles.
void DescribeBoard(vl::Engine& engine, nlohmann::json& out) {
    const nlohmann::ordered_json state = vl::DumpState(engine);
    nlohmann::json pieces = nlohmann::json::array(), lit = nlohmann::json::array();
    for (const auto& p : state["pieces"]) {
        const std::string& tag = p["tag"].get_ref<const std::string&>();
        if (p["active"] && (tag == "PlayerUnit" || tag == "EnemyUnit" || tag == "Queen"))
            pieces.push_back({{"tag", tag}, {"name", p["name"]}, {"cell", p["cell"]}});
    }
    for (const auto& t : state["tiles"])
        if (!t["highlight"].is_null())
            lit.push_back({{"cell", nlohmann::json::array({t["x"], t["y"]})}, {"colour", t["highlight"]}});
    out["pieces"] = std::move(pieces);
    out["highlights"] = std::move(lit);
}

// Back has somewhere to go everywhere but on the title screen with none of its panels open;
// there a phone's back leaves the game, as it leaves any app.
bool BackStaysInGame(vl::Scene& scene) {
    if (scene.Name() != "TitleScreen") return true;
    for (vl::TitleScreen* title : scene.FindObjectsOfType<vl::TitleScreen>())
        if (vl::ShownInHierarchy(title->SkipTutorialPanel)) return true;
    for (vl::SeedEntry* seed : scene.FindObjectsOfType<vl::SeedEntry>())
        if (vl::ShownInHierarchy(seed->panel)) return true;
    return false;
}

}  // namespace

extern "C" {

// Called by the page once the saved games have been read from IndexedDB.
EMSCRIPTEN_KEEPALIVE void vorlans_start(const char* scene) {
    vl::WebGame::Options options;
    options.registerComponents = vl::RegisterGameComponents;
    if (scene && *scene) options.scene = scene;
    auto game = vl::WebGame::Start(std::move(options));
    if (!game) {
        vl_page_failed(game.error().c_str());
        return;
    }
    vl_page_started(game->get());
    vl::WebGame::Run(std::move(*game));
}

// The phone's back button or gesture: the game's back, unless back would leave the game.
EMSCRIPTEN_KEEPALIVE void vorlans_back(vl::WebGame* game) {
    vl::Engine& engine = game->engine();
    const bool stays = BackStaysInGame(engine.scene());
    if (stays) engine.input().QueueKeyDown(vl::Key::Back);
    Reply({{"stays", stays}});
}

EMSCRIPTEN_KEEPALIVE void vorlans_probe(vl::WebGame* game) {
    vl::Engine& engine = game->engine();
    nlohmann::json saved = nullptr;
    if (auto player = vl::SaveLoad::LoadPlayer(engine.storage()))
        saved = {{"GameType", player->GameType}, {"MapNum", player->MapNum}, {"MapName", player->MapName}};
    nlohmann::json answer = {{"scene", engine.scene().Name()},
                             {"frame", engine.time().frameCount},
                             {"drawn", game->FramesDrawn()},
                             {"quads", game->LastQuads()},
                             {"screen", {engine.screen().width, engine.screen().height}},
                             {"saved", saved}};
    const vl::DialogueManager* box = engine.scene().FindObjectOfType<vl::DialogueManager>(true);
    answer["dialogue"] = box && !box->IsComplete;
    const vl::UiText* speaker = box ? box->nameText.Get() : nullptr;
    answer["speaker"] = speaker ? nlohmann::json(speaker->text) : nlohmann::json(nullptr);
    // The language the game shows: its catalog's code, "" for English.
    const vl::Catalog* catalog = engine.screen().catalog;
    answer["language"] = catalog ? catalog->Code() : std::string();
    DescribeBoard(engine, answer);
    Reply(answer);
}

EMSCRIPTEN_KEEPALIVE void vorlans_cell_point(vl::WebGame* game, float bx, float by) {
    const vl::Camera* camera = vl::Camera::Main(game->engine().scene());
    if (!camera) return Reply(nullptr);
    Reply(PointAt(*game, camera->WorldToScreen(vl::BoardToWorld({bx, by}))));
}

EMSCRIPTEN_KEEPALIVE void vorlans_button_point(vl::WebGame* game, const char* text) {
    for (vl::UiButton* button : game->engine().scene().FindObjectsOfType<vl::UiButton>()) {
        if (!button->enabled || !button->interactable || !ButtonShows(button->object(), text)) continue;
        const vl::Rect r = button->object().GetComponent<vl::UiRect>()->ScreenRect();
        return Reply(PointAt(*game, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}));
    }
    Reply(nullptr);
}

// The CSS box [x, y, width, height] of a text on show.
EMSCRIPTEN_KEEPALIVE void vorlans_text_box(vl::WebGame* game, const char* text) {
    for (vl::UiText* shown : game->engine().scene().FindObjectsOfType<vl::UiText>()) {
        const auto* rect = shown->object().GetComponent<vl::UiRect>();
        if (!shown->enabled || !rect || shown->text != text) continue;
        const vl::Rect r = rect->ScreenRect();
        const vl::Vec2 from = game->ToCss({r.x, r.y}), to = game->ToCss({r.x + r.width, r.y + r.height});
        return Reply({from.x, from.y, to.x - from.x, to.y - from.y});
    }
    Reply(nullptr);
}

// Every button, slider and text on show, in CSS pixels, so the page's test can hold them to a
// finger's size and a readable size: [{"name", "button", "box": [x, y, w, h], "text": the CSS pixels
// of the text as fitted to its box, or null}].
EMSCRIPTEN_KEEPALIVE void vorlans_interface(vl::WebGame* game) {
    vl::Engine& engine = game->engine();
    nlohmann::json shown = nlohmann::json::array();
    engine.scene().ForEachObject([&](vl::SceneObject& o) {
        const auto* rect = o.GetComponent<vl::UiRect>();
        if (!rect || !o.ActiveInHierarchy()) return;
        const auto* button = o.GetComponent<vl::UiButton>();
        const auto* slider = o.GetComponent<vl::UiSlider>();
        const auto* text = o.GetComponent<vl::UiText>();
        const bool target = (button && button->enabled) || (slider && slider->enabled);
        const bool words = text && text->enabled && !text->text.empty() && text->color.a >= 0.05f;
        if (!target && !words) return;
        const vl::Rect r = rect->ScreenRect();
        const vl::Vec2 from = game->ToCss({r.x, r.y}), to = game->ToCss({r.x + r.width, r.y + r.height});
        nlohmann::json item = {
            {"name", o.Name()}, {"button", target}, {"box", {from.x, from.y, to.x - from.x, to.y - from.y}}};
        item["text"] = nullptr;
        if (words) {
            const float pixels = vl::LayOutText(*text, r, engine.screen()).fit.pixels;
            item["text"] = game->ToCss({0, pixels}).y - game->ToCss({0, 0}).y;
        }
        shown.push_back(item);
    });
    Reply(shown);
}

EMSCRIPTEN_KEEPALIVE void vorlans_save(vl::WebGame* game) {
    if (!vl::Game::current) vl::Game::Create();
    vl::Engine& engine = game->engine();
    Reply({{"ok", vl::SaveLoad::Save(engine.storage(), engine.log())}});
}

}  // extern "C"

int main() {
    // The page reads the saves into memory, then calls vorlans_start.
    EM_ASM({ Module.vorlans.boot(); });
    return 0;
}
