/*
 * Runs the game inside a web page. Start builds the renderer, the storage, the audio and the
 * engine, fits the canvas, loads the scene and only then listens to input; Run hands the finished
 * game to the browser's frame loop, which owns it until the engine asks to quit. Each frame fits
 * the canvas, reads the gamepads, steps the engine, draws if the picture changed and then gives
 * the audio a turn. Browser events arrive between frames and are mostly queued in the engine's
 * Input, with positions turned from CSS pixels into logical ones.
 */
#include "platform/web/WebGame.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <span>
#include <utility>

#include "platform/Engine.hpp"
#include "platform/draw/DrawList.hpp"
#include "platform/web/WebAudio.hpp"
#include "platform/web/WebFont.hpp"
#include "platform/web/WebRenderer.hpp"
#include "platform/web/WebStorage.hpp"

// The page's side lives in VorlansPage.js (Module.vorlans).
EM_JS(void, vl_page_first_frame, (), { Module.vorlans.firstFrame(); });
// Called once the game object is gone, so the page may not expect anything of it any more.
EM_JS(void, vl_page_ended, (), { Module.vorlans.ended(); });
// The browser's languages, best first, parted by colons ("de-AT:de:en"), into `out`.
EM_JS(void, vl_page_languages, (char* out, int size), {
    var list =
        navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    stringToUTF8(list.join(":"), out, size);
});
// The page's own texts speak the game's language at the next visit.
EM_JS(void, vl_page_language_shown, (const char* code), {
    try {
        // Throws when the browser blocks storage or it is full; the language is then simply not
        // remembered.
        window["localStorage"].setItem("vorlans-language", UTF8ToString(code));
    } catch (e) {
    }
});

namespace vl {

namespace {

// A frame longer than this (a tab in the background, a slow phone) counts as this long, so
// nothing on the board jumps.
constexpr double kMaxFrameSeconds = 1.0 / 20.0;
constexpr double kMaxCanvasSide = 4096;

// The letter keys the game answers, in either case; a key with Ctrl or Alt stays the browser's.
const Key* LetterKey(const char* name) {
    // Static, because the caller gets a pointer into this table.
    static constexpr std::pair<char, Key> kLetters[] = {{'i', Key::I}, {'z', Key::Z}, {'w', Key::W},
                                                        {'a', Key::A}, {'s', Key::S}, {'d', Key::D},
                                                        {'c', Key::C}, {'e', Key::E}, {'q', Key::Q}};
    // The browser names other keys by whole words, such as "Shift", so only names of exactly one
    // character can be letters.
    if (!name[0] || name[1]) return nullptr;
    for (const auto& [letter, key] : kLetters)
        if (std::tolower(static_cast<unsigned char>(name[0])) == letter) return &key;
    return nullptr;
}

WebGame* Self(void* userData) {
    return static_cast<WebGame*>(userData);
}

// The loop carries the game as a plain pointer. It is cancelled before the game is deleted, or
// another frame could be called with a dead pointer.
void Frame(void* userData) {
    WebGame* game = Self(userData);
    if (game->RunOneFrame(emscripten_get_now())) return;
    emscripten_cancel_main_loop();
    // The loop held the game since Run: it ends here, and the page says so.
    std::unique_ptr<WebGame> ended(game);
    // Destroyed explicitly, so the listeners are gone before the page hears of the end.
    ended.reset();
    vl_page_ended();
}

}  // namespace

// A missing font is only logged and the game runs without texts; without a renderer or the scene
// Start fails, and the half-built game is destroyed on return.
Expected<std::unique_ptr<WebGame>> WebGame::Start(Options options) {
    using Result = Expected<std::unique_ptr<WebGame>>;
    std::unique_ptr<WebGame> game(new WebGame());
    game->canvas_ = options.canvas;
    auto font = WebFont::Load(options.fontFile);
    auto renderer = WebRenderer::Create(options.canvas, font ? std::move(*font) : nullptr);
    if (!renderer) return Result::Fail(renderer.error());
    game->renderer_ = std::move(*renderer);

    EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir;
    engineOptions.fontFile = options.fontFile;
    engineOptions.storage = std::make_unique<WebStorage>(options.saveDir);
    auto audio = std::make_unique<WebAudio>();
    // The engine takes ownership of the audio below; this plain pointer is kept for RenderOne and
    // is good only while engine_ lives.
    game->audio_ = audio.get();
    engineOptions.audio = std::move(audio);
    engineOptions.registerComponents = std::move(options.registerComponents);
    // The position within the current second: 12345.6 gives 345.
    engineOptions.clockMillisecond = [] { return static_cast<int>(std::fmod(emscripten_get_now(), 1000.0)); };
    char languages[256] = {};
    vl_page_languages(languages, sizeof languages);
    // SystemLanguages looks settings up by name; here the browser's list is served as LANGUAGE and
    // every other name is unset.
    engineOptions.systemLanguages = SystemLanguages([&](const char* name) -> const char* {
        return std::string_view(name) == "LANGUAGE" ? languages : nullptr;
    });
    engineOptions.languageShown = [](const std::string& code) { vl_page_language_shown(code.c_str()); };
    game->engine_ = std::make_unique<Engine>(std::move(engineOptions));
    // The line goes through "%s", so a percent sign in it is not taken for a format.
    game->engine_->log().SetSink(
        [](const std::string& line) { emscripten_log(EM_LOG_CONSOLE, "%s", line.c_str()); });
    if (!font) game->engine_->log().Write(font.error() + "; texts are not drawn");
    // Comes after the engine exists, since it writes the screen size there, and before the scene
    // loads, so the scene starts with the real logical width.
    game->FitCanvas();
    if (!game->engine_->LoadSceneNow(options.scene))
        return Result::Fail("cannot load the scene " + options.scene);
    // The callbacks keep the object's address, which stays the same when the unique_ptr is moved
    // on.
    game->ListenToInput();
    return game;
}

// The listeners go first, because their callbacks reach into the engine and the renderer.
WebGame::~WebGame() {
    StopListening();
    engine_.reset();
    renderer_.reset();
}

void WebGame::Run(std::unique_ptr<WebGame> game) {
    // Frames come from requestAnimationFrame, so they follow the screen and stop in a hidden tab.
    emscripten_set_main_loop_arg(Frame, game.release(), 0, false);
}

std::size_t WebGame::LastQuads() const {
    return renderer_->LastQuads();
}

// Runs at the start of every frame, so a turned phone or resized window needs no event of its own;
// when the size is unchanged it stops early.
void WebGame::FitCanvas() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssW, &cssH);
    // One canvas pixel per screen pixel, so the browser has nothing to scale or blur; but no side
    // past what a phone's GPU is sure to draw into.
    const double longest = std::max({cssW, cssH, 1.0});
    // For a page area of 2000 by 1000 at a ratio of 3, the limit is 4096 / 2000 = 2.048 and the
    // canvas becomes 4096 by 2048. The inner max keeps the upper bound from falling below the
    // lower one, which clamp does not allow.
    const double ratio =
        std::clamp(emscripten_get_device_pixel_ratio(), 0.5, std::max(0.5, kMaxCanvasSide / longest));
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Stored before the early return: the CSS size can change a little while the rounded pixels
    // stay the same, and pointer positions depend on it.
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    // Compared with the size asked for, not the one received: a browser may grant a smaller
    // drawing buffer, and comparing with that would resize the canvas every frame.
    if (w == askedWidth_ && h == askedHeight_) return;
    emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
    askedWidth_ = w;
    askedHeight_ = h;
    renderer_->DrawingBufferSize(pixelWidth_, pixelHeight_);
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) {
        pixelWidth_ = w;
        pixelHeight_ = h;
    }
    fit_ = ScreenFit::For(pixelWidth_, pixelHeight_);
    engine_->screen().width = fit_.logicalWidth;
    engine_->screen().height = fit_.logicalHeight;
    // Setting a canvas's size clears it, so even an unchanged picture has to be drawn again.
    mustRedraw_ = true;
}

// Uses the buffer's actual size, so pointers still hit the right spot when the browser granted
// less than was asked. A side without a CSS size counts as 1, which avoids dividing by zero.
Vec2 WebGame::RealPerCss() const {
    return {cssWidth_ > 0 ? static_cast<float>(pixelWidth_ / cssWidth_) : 1.0f,
            cssHeight_ > 0 ? static_cast<float>(pixelHeight_ / cssHeight_) : 1.0f};
}

// On an 800 by 360 page with a 2400 by 1080 buffer, CSS x 400 is real x 1200; the fit has scale
// 1.5 and no bars, so the result is 800, the middle of 1600 logical columns.
Vec2 WebGame::ToLogical(float cssX, float cssY) const {
    const Vec2 k = RealPerCss();
    return fit_.ToLogical({cssX * k.x, cssY * k.y});
}

Vec2 WebGame::ToCss(Vec2 logical) const {
    const Vec2 k = RealPerCss();
    const Vec2 real = fit_.ToReal(logical);
    return {real.x / k.x, real.y / k.y};
}

bool WebGame::RunOneFrame(double nowMs) {
    FitCanvas();
    // The first frame has no predecessor and passes no time. After that 16 ms count as 0.016 s,
    // three seconds away count as 0.05 s, and a clock that steps back counts as 0.
    const double seconds = lastMs_ < 0 ? 0 : std::clamp((nowMs - lastMs_) / 1000.0, 0.0, kMaxFrameSeconds);
    lastMs_ = nowMs;
    // Before Step, so that a press counts in this very frame.
    ReadPads();
    engine_->Step(static_cast<float>(seconds));
    auto list = std::make_unique<DrawList>(BuildDrawList(engine_->scene()));
    // A still board is not drawn again: the canvas keeps showing the last picture.
    if (!contextLost_ && (mustRedraw_ || !shown_ || !SamePicture(*shown_, *list))) {
        renderer_->Draw(*list, fit_, pixelWidth_, pixelHeight_);
        // Replaced only when something was drawn, so the comparison is with what the canvas shows,
        // not with the previous frame.
        shown_ = std::move(list);
        mustRedraw_ = false;
        if (++framesDrawn_ == 1) vl_page_first_frame();
    }
    // Sounds are made once the picture is out, one clip a frame, so neither the first screen
    // nor a scene's first frame waits for its music; the first frame is the fade's black, so
    // the second, the first to show the title, does not wait either.
    if (framesDrawn_ > 0 && ++framesRun_ > 1) audio_->RenderOne();
    return !engine_->QuitRequested();
}

void WebGame::ReadPads() {
    // The browser's pad state is a snapshot: without a new sample the status calls below would
    // return old values.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    Input& input = engine_->input();
    const int count = std::max(0, emscripten_get_num_gamepads());
    // Goes on to last frame's count, so a pad that dropped off the end is still reported gone:
    // with two pads before and one now, index 1 is visited once more.
    for (int i = 0; i < std::max(count, padsSeen_); ++i) {
        EmscriptenGamepadEvent pad{};
        // Only the standard layout says which button is where; other pads are left alone.
        if (i >= count || emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS ||
            !pad.connected || std::strcmp(pad.mapping, "standard") != 0) {
            pads_.Gone(i, input);
            continue;
        }
        bool buttons[64] = {};
        // The event's arrays hold 64 entries, so a larger reported count must not be followed.
        const int nButtons = std::clamp(pad.numButtons, 0, 64);
        for (int b = 0; b < nButtons; ++b)
            buttons[b] = pad.digitalButton[b] != 0;
        const int nAxes = std::clamp(pad.numAxes, 0, 64);
        pads_.Read(i, std::span<const bool>(buttons, static_cast<std::size_t>(nButtons)),
                   std::span<const double>(pad.axis, static_cast<std::size_t>(nAxes)), input);
    }
    padsSeen_ = count;
}

// The lambdas capture nothing, as the C interface demands; the game travels as the user data
// instead. StopListening has to name each event registered here.
void WebGame::ListenToInput() {
    const char* canvas = canvas_.c_str();
    auto touches = [](int type, const EmscriptenTouchEvent* e, void* self) -> EM_BOOL {
        WebGame* game = Self(self);
        Input& input = game->engine_->input();
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The event lists every finger on the screen, including those that did not move; only
            // the changed ones are news.
            if (!t.isChanged) continue;
            // Clears the sign bit, since some browsers number touches below zero: -1 becomes
            // 2147483647. A finger keeps its number from begin to end.
            const int finger = static_cast<int>(t.identifier & 0x7FFFFFFF);
            const Vec2 at = game->ToLogical(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
                input.QueueTouchBegin(finger, at);
            else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                input.QueueTouchMove(finger, at);
            else
                input.QueueTouchEnd(finger, at);
        }
        return EM_TRUE;  // no scrolling, zooming, long-press menu or copied mouse events
    };
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, touches);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, touches);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, touches);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, touches);

    // Buttons beyond the first three map to -1 and are not queued, though the event is still kept
    // from the browser.
    auto mouse = [](int type, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
        WebGame* game = Self(self);
        Input& input = game->engine_->input();
        const Vec2 at = game->ToLogical(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
        // The browser numbers left, middle, right; the game left, right, middle.
        const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            input.QueueMouseMove(at);
        } else if (button >= 0) {
            if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
                input.QueueMouseDown(button, at);
            else
                input.QueueMouseUp(button, at);
        }
        return EM_TRUE;
    };
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, mouse);
    emscripten_set_mouseup_callback(canvas, this, EM_FALSE, mouse);
    emscripten_set_mousemove_callback(canvas, this, EM_FALSE, mouse);

    auto keys = [](int, const EmscriptenKeyboardEvent* e, void* self) -> EM_BOOL {
        // A held key counts as one press.
        if (e->repeat) return EM_FALSE;
        Input& input = Self(self)->engine_->input();
        if (std::strcmp(e->key, "Escape") == 0)
            input.QueueKeyDown(Key::Escape);
        else if (std::strcmp(e->key, "Enter") == 0)
            input.QueueKeyDown(Key::Enter);
        else if (std::strcmp(e->key, " ") == 0)
            input.QueueKeyDown(Key::Space);
        else if (std::strcmp(e->key, "Tab") == 0)
            input.QueueKeyDown(Key::Tab);
        else if (std::strcmp(e->key, "ArrowUp") == 0)
            input.QueueKeyDown(Key::Up);
        else if (std::strcmp(e->key, "ArrowDown") == 0)
            input.QueueKeyDown(Key::Down);
        else if (std::strcmp(e->key, "ArrowLeft") == 0)
            input.QueueKeyDown(Key::Left);
        else if (std::strcmp(e->key, "ArrowRight") == 0)
            input.QueueKeyDown(Key::Right);
        else if (std::strcmp(e->key, "Backspace") == 0)
            input.QueueKeyDown(Key::Backspace);
        else if (const Key* letter = e->ctrlKey || e->altKey || e->metaKey ? nullptr : LetterKey(e->key))
            input.QueueKeyDown(*letter);
        else if (e->key[0] >= '0' && e->key[0] <= '9' && !e->key[1] && !e->ctrlKey && !e->altKey &&
                 !e->metaKey)
            input.QueueKeyDown(DigitKey(e->key[0] - '0'));
        else
            return EM_FALSE;  // the browser's own keys stay the browser's
        // Keeps the browser from acting on the key as well, such as moving the focus on Tab or
        // scrolling on Space.
        return EM_TRUE;
    };
    // Listens on the window, so keys work without the canvas having the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, keys);

    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE,
                                             [](int, const void*, void* self) -> EM_BOOL {
                                                 // RunOneFrame goes on stepping the game but leaves
                                                 // drawing out until the context is back.
                                                 Self(self)->contextLost_ = true;
                                                 return EM_TRUE;  // asks the browser to give the context back
                                             });
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE,
                                                 [](int, const void*, void* self) -> EM_BOOL {
                                                     WebGame* game = Self(self);
                                                     // The renderer is told first and drawing allowed
                                                     // again afterwards. The new context starts out
                                                     // empty, so a redraw is forced even if the picture
                                                     // is the same.
                                                     game->renderer_->ContextRestored();
                                                     game->contextLost_ = false;
                                                     game->mustRedraw_ = true;
                                                     return EM_TRUE;
                                                 });
}

// A null callback removes the listener. It also runs for a game whose Start failed before
// listening began.
void WebGame::StopListening() {
    const char* canvas = canvas_.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(canvas, nullptr, EM_FALSE, nullptr);
}

}  // namespace vl
