// The menu commands of the driver: press a button by its object's name, press a key, list the
// buttons on show and read a text, so scripts can walk the title screen, the menus and the diary.
#include <cmath>
#include <string>
#include <string_view>

#include "events/Dialogue.hpp"
#include "platform/draw/LayoutCheck.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/Ui.hpp"
#include "presentation/CameraScript.hpp"
#include "presentation/Framing.hpp"
#include "sim/CommandTable.hpp"
#include "sim/SimSession.hpp"

namespace vl {

using nlohmann::ordered_json;

namespace {

// "Name" or "Parent/Name": the object's name, and its parent's when given.
bool NameMatches(const SceneObject& o, std::string_view path) {
    // Splitting at the last slash matches the object first and then climbs. For "A/B/C" the object
    // must be C, its parent B and the parent above that A. The path need not begin at the root, so
    // "B/C" finds the same object.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return o.Name() == path;
    const SceneObject* parent = o.Parent().Get();
    return o.Name() == path.substr(slash + 1) && parent && NameMatches(*parent, path.substr(0, slash));
}

// The first object on show with that name and that component, in creation order.
template <class T>
T* Shown(Engine& engine, std::string_view path) {
    T* found = nullptr;
    engine.scene().ForEachObject([&](SceneObject& o) {
        // The visit does not stop at a match, so later objects are turned away by `found`. An
        // object of the right name whose component is missing or disabled does not end the search,
        // and one further on may still be taken.
        if (found || !o.ActiveInHierarchy() || !NameMatches(o, path)) return;
        if (auto* c = o.GetComponent<T>(); c && c->enabled) found = c;
    });
    return found;
}

// The button is looked up only for its place. The click then goes to the middle of its rectangle
// as a screen point, so x 100 and width 40 give 120, and what receives it is left to the game.
// Unlike `ui`, this does not ask whether the button is interactable, so a click can be sent to one
// that `ui` leaves out.
CommandResult Press(SimSession& s, const CommandArgs& a) {
    if (a.words.size() != 1) return CommandResult::Fail("usage: press NAME");
    UiButton* button = Shown<UiButton>(s.engine(), a.words[0]);
    const UiRect* rect = button ? button->object().GetComponent<UiRect>() : nullptr;
    // A button without a rectangle has no place to click and is reported in the same way as one
    // that is not found.
    if (!rect) return CommandResult::Fail("no button \"" + a.words[0] + "\" on show");
    const Rect r = rect->ScreenRect();
    s.Click({r.x + r.width / 2, r.y + r.height / 2});
    return CommandResult::Nothing();
}

CommandResult KeyCommand(SimSession& s, const CommandArgs& a) {
    static constexpr std::pair<std::string_view, Key> kKeys[] = {{"escape", Key::Escape},
                                                                 {"enter", Key::Enter},
                                                                 {"space", Key::Space},
                                                                 {"back", Key::Back},
                                                                 {"tab", Key::Tab},
                                                                 {"up", Key::Up},
                                                                 {"down", Key::Down},
                                                                 {"left", Key::Left},
                                                                 {"right", Key::Right},
                                                                 {"i", Key::I},
                                                                 {"w", Key::W},
                                                                 {"a", Key::A},
                                                                 {"s", Key::S},
                                                                 {"d", Key::D},
                                                                 {"c", Key::C},
                                                                 {"z", Key::Z},
                                                                 {"backspace", Key::Backspace},
                                                                 {"e", Key::E},
                                                                 {"q", Key::Q}};
    // Built from the table, so a key added there appears in the usage text by itself. The digits
    // have no entries and are appended by hand.
    std::string words;
    for (const auto& [word, key] : kKeys)
        words += (words.empty() ? "" : "|") + std::string(word);
    words += "|0..9";
    if (a.words.size() != 1) return CommandResult::Fail("usage: key " + words);
    // Takes a single digit only: "7" becomes the key for 7, while "12" falls through to the table,
    // matches nothing and ends in the usage text.
    if (a.words[0].size() == 1 && a.words[0][0] >= '0' && a.words[0][0] <= '9') {
        // Queued before the frame runs, so that the frame finds the key waiting.
        s.engine().input().QueueKeyDown(DigitKey(a.words[0][0] - '0'));
        s.RunFrame();
        return CommandResult::Nothing();
    }
    for (const auto& [word, key] : kKeys)
        if (a.words[0] == word) {
            s.engine().input().QueueKeyDown(key);
            s.RunFrame();
            return CommandResult::Nothing();
        }
    return CommandResult::Fail("usage: key " + words);
}

// A pad's button by its place (south is A on most pads), or its left stick leant to X Y and left
// there; each runs one frame.
CommandResult PadCommand(SimSession& s, const CommandArgs& a) {
    static constexpr std::pair<std::string_view, PadButton> kButtons[] = {
        {"south", PadButton::South},     {"east", PadButton::East},        {"west", PadButton::West},
        {"north", PadButton::North},     {"back", PadButton::Back},        {"start", PadButton::Start},
        {"lb", PadButton::LeftShoulder}, {"rb", PadButton::RightShoulder}, {"up", PadButton::Up},
        {"down", PadButton::Down},       {"left", PadButton::Left},        {"right", PadButton::Right}};
    std::string words;
    for (const auto& [word, button] : kButtons)
        words += (words.empty() ? "" : "|") + std::string(word);
    const std::string usage = "usage: pad " + words + ", or pad stick X Y (each -1 to 1)";
    // The stick needs exactly three words. `pad stick` alone goes on to the button table, where no
    // entry has that name, and ends in the usage text.
    if (a.words.size() == 3 && a.words[0] == "stick") {
        float x = 0, y = 0;
        // Each axis is bounded by itself, ends included, so `pad stick 1 1` is accepted although
        // its length is about 1.41. Both numbers are parsed before either is compared.
        if (!ParseFloat(a.words[1], x) || !ParseFloat(a.words[2], y) || std::fabs(x) > 1 || std::fabs(y) > 1)
            return CommandResult::Fail(usage);
        s.engine().input().QueuePadStick(0, {x, y});
        s.RunFrame();
        return CommandResult::Nothing();
    }
    // With any other number of words the table is not searched and the usage text is the answer.
    if (a.words.size() == 1)
        for (const auto& [word, button] : kButtons)
            if (a.words[0] == word) {
                s.engine().input().QueuePadButton(0, button);
                s.RunFrame();
                return CommandResult::Nothing();
            }
    return CommandResult::Fail(usage);
}

CommandResult Buttons(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: ui");
    ordered_json names = ordered_json::array();
    s.engine().scene().ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        // Only buttons that can be used now are listed. The names come without their parents, so
        // two buttons of one name look alike here, and `press` needs "Parent/Name" to tell them
        // apart.
        if (const auto* b = o.GetComponent<UiButton>(); b && b->enabled && b->interactable)
            names.push_back(o.Name());
    });
    ordered_json out;
    out["scene"] = s.engine().scene().Name();
    out["buttons"] = std::move(names);
    return CommandResult::Print(out);
}

CommandResult TextCommand(SimSession& s, const CommandArgs& a) {
    if (a.words.size() != 1) return CommandResult::Fail("usage: text NAME");
    const UiText* text = Shown<UiText>(s.engine(), a.words[0]);
    // A text that is hidden or disabled is reported in the same way as one that does not exist.
    if (!text) return CommandResult::Fail("no text \"" + a.words[0] + "\" on show");
    ordered_json out{{"text", text->text}};
    // In another language, what the player reads there too.
    if (const Catalog* catalog = s.engine().screen().catalog) out["shown"] = text->Drawn(catalog);
    return CommandResult::Print(out);
}

// The control the keyboard's focus rests on, by its object's name, or null.
CommandResult FocusCommand(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: focus");
    // Starts as JSON null, which is what prints when nothing has the focus.
    ordered_json name;
    s.engine().scene().ForEachObject([&](SceneObject& o) {
        if (!o.ActiveInHierarchy()) return;
        const auto* b = o.GetComponent<UiButton>();
        const auto* slider = o.GetComponent<UiSlider>();
        // Buttons and sliders are both asked. If more than one claimed the focus, the last one
        // visited would be printed.
        if ((b && b->enabled && b->focused) || (slider && slider->enabled && slider->focused))
            name = o.Name();
    });
    return CommandResult::Print({{"focus", name}});
}

// What keeps the screen on show from being played by keys or a pad alone: a control the arrows
// cannot reach from where the first arrow puts the focus (a pad has no Tab), or one whose focus
// would not show because it lies off the screen. On a board the arrows are the cursor's, and
// Tab reaches every button.
CommandResult KeysCheckCommand(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: keys-check");
    const Scene& scene = s.engine().scene();
    // The order matters further down: the first stop is where the walk by arrows begins.
    const std::vector<FocusStop> stops = FocusOrder(scene);
    const bool board = s.engine().input().BoardTakesKeys();
    ordered_json faults = ordered_json::array();
    const Screen& screen = scene.Service<const Screen>();
    for (const FocusStop& f : stops) {
        // Relies on each stop's object having a UiRect, since the pointer is used without a test.
        const Rect r = f.control->object().GetComponent<UiRect>()->ScreenRect();
        // Touching an edge is allowed, but any part beyond it is a fault. On a screen 800 wide, a
        // control at x 700 passes with width 100 and is reported with width 101.
        if (r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(screen.width) ||
            r.y + r.height > static_cast<float>(screen.height))
            faults.push_back(
                {{"object", f.control->object().Name()}, {"problem", "its focus lies off the screen"}});
    }
    // Without any stops there is nothing to reach, and the walk below needs stop 0 to exist.
    if (!board && !stops.empty()) {
        static constexpr Vec2 kArrows[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        std::vector<bool> reached(stops.size(), false);
        // Walks out from stop 0 along the arrows. A stop is marked as it is put on the list, so it
        // goes there once and the loop ends even when arrows lead in circles. If 0 leads to 1, 1
        // leads back to 0 and nothing leads to 2, then 0 and 1 are reached and 2 is reported. The
        // order of visiting does not matter, as only the marks are used.
        std::vector<std::size_t> todo{0};
        reached[0] = true;
        while (!todo.empty()) {
            const std::size_t at = todo.back();
            todo.pop_back();
            for (Vec2 arrow : kArrows)
                if (const auto next = ArrowNeighbour(stops, at, arrow); next && !reached[*next]) {
                    reached[*next] = true;
                    todo.push_back(*next);
                }
        }
        // Added to the faults found above, so a control that is both off the screen and out of
        // reach appears twice.
        for (std::size_t i = 0; i < stops.size(); ++i)
            if (!reached[i])
                faults.push_back(
                    {{"object", stops[i].control->object().Name()},
                     {"problem", "the arrows cannot reach it from " + stops[0].control->object().Name()}});
    }
    ordered_json out;
    out["scene"] = scene.Name();
    out["controls"] = stops.size();
    out["board"] = board;
    out["faults"] = std::move(faults);
    return CommandResult::Print(out);
}

CommandResult LayoutCommand(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: layout");
    ordered_json faults = ordered_json::array();
    for (const LayoutFault& f : CheckLayout(s.engine().scene())) {
        ordered_json j;
        j["object"] = f.object;
        // The key is left out when the fault has no text, so a reader of the answer must not count
        // on it.
        if (!f.text.empty()) j["text"] = f.text;
        j["problem"] = f.problem;
        faults.push_back(std::move(j));
    }
    ordered_json out;
    out["scene"] = s.engine().scene().Name();
    out["faults"] = std::move(faults);
    return CommandResult::Print(out);
}

// Checks the scene as it stands at this moment, without running a frame or waiting for the camera.
// `framing-dialogues` makes the same check during play, at a moment it picks itself.
CommandResult FramingCommand(SimSession& s, const CommandArgs& a) {
    if (!a.words.empty()) return CommandResult::Fail("usage: framing");
    ordered_json faults = ordered_json::array();
    for (const FramingFault& f : CheckFraming(s.engine().scene()))
        faults.push_back({{"piece", f.piece}, {"problem", f.problem}});
    ordered_json out;
    out["scene"] = s.engine().scene().Name();
    out["faults"] = std::move(faults);
    return CommandResult::Print(out);
}

// The dialogue's first words, as far as a short line holds them.
std::string LineOpening(const DialogueTrap& trap) {
    constexpr std::size_t kLongest = 48;
    // A dialogue may have no sentences, and `front` must not be called on an empty list.
    std::string line = trap.dialogue.sentences.empty() ? std::string() : trap.dialogue.sentences.front();
    if (line.size() <= kLongest) return line;
    // Cuts at the last space at or before position 48, so that no word is broken. With spaces at
    // 45 and 51, the first 45 characters are kept. A space at 48 itself keeps all 48, and a line
    // without any space so far is cut at 48 wherever that falls. With the dots the result is at
    // most 51 long.
    const std::size_t space = line.rfind(' ', kLongest);
    return line.substr(0, space == std::string::npos ? kLongest : space) + "...";
}

// Looks at each dialogue once, when its camera has come to rest and its speaker has hopped; one
// that closes (or goes with its scene) before then is counted as not looked at.
void WatchDialogues(SimSession& s, Ref<const DialogueTrap>& current, bool& looked) {
    Engine& engine = s.engine();
    // `current` is the dialogue last seen open, and `looked` tells that it has been dealt with,
    // either checked or counted as unsettled. Both carry over from one frame to the next.
    const DialogueTrap* open = OpenDialogue(engine.scene());
    const DialogueTrap* was = current.Get();
    // A dialogue not yet looked at is lost when another is open or none is. If it went with its
    // scene, `was` is null, and with none open now the two are equal; `!was` is what catches that
    // case.
    if (!looked && (open != was || !was)) {
        ++s.dialogueWatch.unsettled;
        // Without this the same lost dialogue would be counted again on each frame until another
        // opens.
        looked = true;
    }
    // `current` is kept when a dialogue closes, so the same one opening again with no other in
    // between is not counted as a new one.
    if (open && open != was) {
        current = open;
        looked = false;
        ++s.dialogueWatch.dialogues;
    }
    // Set before the returns below, so it stays true on the frames where the look is put off and
    // turns false once the dialogue has closed.
    s.dialogueWatch.waiting = open && !looked;
    if (!open || looked || !open->HopsDone()) return;
    // While the camera zooms either way the look waits for a later frame. A scene without a
    // CameraScript has nothing to wait for and is checked at once.
    if (const CameraScript* camera = engine.scene().FindObjectOfType<CameraScript>();
        camera && (camera->ZoomingIn() || camera->ZoomingOut()))
        return;
    // Marked whether or not faults are found, so that the next frame does not check the dialogue
    // again and add the same faults twice.
    looked = true;
    s.dialogueWatch.waiting = false;
    // The scene, speaker and line are copied now, because the report may be asked for long after
    // the dialogue has gone.
    for (const FramingFault& f : CheckFraming(engine.scene()))
        s.dialogueWatch.faults.push_back(
            {engine.scene().Name(), open->dialogue.name, LineOpening(*open), f.piece, f.problem});
}

CommandResult FramingDialoguesCommand(SimSession& s, const CommandArgs& a) {
    if (a.words.size() == 1 && (a.words[0] == "on" || a.words[0] == "off")) {
        // Both words clear the counts, so giving `on` again starts a new watch and `off` throws
        // away what was not yet printed.
        s.dialogueWatch = {};
        s.watchFrame = nullptr;
        // The lambda owns `current` and `looked`, and being mutable it keeps them between frames.
        // `looked` starts true because there is no earlier dialogue that could have been missed.
        // The session is held by reference, which holds good as the hook is kept in that same
        // session.
        if (a.words[0] == "on")
            s.watchFrame = [&s, current = Ref<const DialogueTrap>(), looked = true](Engine&) mutable {
                WatchDialogues(s, current, looked);
            };
        return CommandResult::Nothing();
    }
    if (!a.words.empty()) return CommandResult::Fail("usage: framing-dialogues [on|off]");
    ordered_json faults = ordered_json::array();
    for (const SimSession::DialogueFault& f : s.dialogueWatch.faults)
        faults.push_back({{"scene", f.scene},
                          {"speaker", f.speaker},
                          {"line", f.line},
                          {"piece", f.piece},
                          {"problem", f.problem}});
    ordered_json out;
    out["dialogues"] = s.dialogueWatch.dialogues;
    out["unsettled"] = s.dialogueWatch.unsettled;
    out["faults"] = std::move(faults);
    // Printing clears the counts but leaves the hook in place, so each report covers what was
    // counted since the one before.
    s.dialogueWatch = {};
    return CommandResult::Print(out);
}

CommandResult LanguageCommand(SimSession& s, const CommandArgs& a) {
    // A wrong number of words is treated as an unknown name, so one test and one usage text cover
    // both.
    const auto language = a.words.size() == 1 ? TextLanguageNamed(a.words[0]) : std::nullopt;
    if (!language) return CommandResult::Fail("usage: text-language plain|long");
    s.engine().screen().language = *language;
    return CommandResult::Nothing();
}

CommandResult ScreenSizeCommand(SimSession& s, const CommandArgs& a) {
    int w = 0, h = 0;
    // The number of words is tested first, as the rest reads both of them. The limits themselves
    // are allowed: 64 by 8192 passes, 63 by 8192 does not.
    if (a.words.size() != 2 || !ParseInt(a.words[0], w) || !ParseInt(a.words[1], h) || w < 64 || h < 64 ||
        w > 8192 || h > 8192)
        return CommandResult::Fail("usage: screen-size W H (64 to 8192)");
    if (s.drawFrame) return CommandResult::Fail("screen-size: the screen is --render's size");
    // No frame is run here, so anything the game works out during a frame follows the new size
    // only from the next one.
    s.engine().screen().width = w;
    s.engine().screen().height = h;
    return CommandResult::Nothing();
}

}  // namespace

// `ui`, `focus`, `text`, `keys-check`, `layout` and `framing` read the screen as the last frame
// left it and run none themselves, so a script should run the frames it needs before asking.
void AddMenuCommands(CommandTable& table) {
    table.Add("press", Press);
    table.Add("key", KeyCommand);
    table.Add("pad", PadCommand);
    table.Add("ui", Buttons);
    table.Add("focus", FocusCommand);
    table.Add("keys-check", KeysCheckCommand);
    table.Add("text", TextCommand);
    table.Add("layout", LayoutCommand);
    table.Add("framing", FramingCommand);
    table.Add("framing-dialogues", FramingDialoguesCommand);
    table.Add("text-language", LanguageCommand);
    table.Add("screen-size", ScreenSizeCommand);
}

}  // namespace vl
