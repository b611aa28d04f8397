/*
 * Collects mouse, touch, key and pad events in a queue and turns them into the input state of one
 * frame. The Queue functions only append; BeginFrame clears what belonged to the last frame and
 * replays the queue in order, after which KeyDown, PointerDown and WorldTap can be asked. Pad
 * buttons and stick leans become ordinary keys, so callers handle them as they do a keyboard's.
 * While the board takes keys a frame accepts at most one, and the events from the second on stay
 * queued.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cmath>

namespace vl {

namespace {

// The arrows in screen directions, the order a stick's direction is numbered in.
constexpr Key kArrows[] = {Key::Up, Key::Down, Key::Left, Key::Right};

Key PadKey(PadButton button) {
    switch (button) {
        case PadButton::South:
            return Key::Enter;
        case PadButton::East:
            return Key::Escape;
        case PadButton::West:
            return Key::Z;
        case PadButton::North:
            return Key::I;
        case PadButton::Back:
            return Key::Tab;
        case PadButton::Start:
            return Key::Menu;
        case PadButton::LeftShoulder:
            return Key::Q;
        case PadButton::RightShoulder:
            return Key::C;
        case PadButton::Up:
            return Key::Up;
        case PadButton::Down:
            return Key::Down;
        case PadButton::Left:
            return Key::Left;
        case PadButton::Right:
            return Key::Right;
    }
    return Key::Enter;
}

// A stick must lean this far to press its direction, and come back this near the middle to let it
// go: a stick resting a little off centre, or wobbling at the edge, presses nothing twice.
constexpr float kStickPress = 0.5f;
constexpr float kStickRelease = 0.3f;

}  // namespace

bool Input::KeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::BackDown() const {
    // In a frame where Escape or Back has already dismissed the board's cursor this is false,
    // although KeyDown still reports the key.
    return !backTaken_ && (KeyDown(Key::Escape) || KeyDown(Key::Back) || KeyDown(Key::Menu));
}

// PointerDown reports the cursor's place ahead of any real pointer until the next BeginFrame.
// Without a cursor nothing changes and the answer is false.
bool Input::TapAtCursor() {
    if (!cursorTapAt_) return false;
    keyTap_ = cursorTapAt_;
    return true;
}

std::optional<Vec2> Input::PointerDown() const {
    if (keyTap_) return keyTap_;
    // Only the oldest touch still tracked can press: a second finger landing while the first rests
    // is not reported.
    if (!touches_.empty() && touches_.front().phase == TouchPhase::Began) return touches_.front().position;
    if (down_[0]) return mouse_;
    return std::nullopt;
}

std::optional<Vec2> Input::WorldTap() const {
    if (takenByUi_) return std::nullopt;
    return PointerDown();
}

// The event's second field holds the button here, the finger for touches and the pad's number for
// pad events.
void Input::QueueMouseDown(int button, Vec2 pos) {
    queued_.push_back({Event::Kind::MouseDown, button, pos});
}
void Input::QueueMouseUp(int button, Vec2 pos) {
    queued_.push_back({Event::Kind::MouseUp, button, pos});
}
void Input::QueueMouseMove(Vec2 pos) {
    queued_.push_back({Event::Kind::MouseMove, 0, pos});
}
void Input::QueueTouchBegin(int fingerId, Vec2 pos) {
    queued_.push_back({Event::Kind::TouchBegin, fingerId, pos});
}
void Input::QueueTouchMove(int fingerId, Vec2 pos) {
    queued_.push_back({Event::Kind::TouchMove, fingerId, pos});
}
void Input::QueueTouchEnd(int fingerId, Vec2 pos) {
    queued_.push_back({Event::Kind::TouchEnd, fingerId, pos});
}
void Input::QueueKeyDown(Key key) {
    Event e{Event::Kind::KeyDown, 0, {}, key};
    queued_.push_back(e);
}
void Input::QueuePadButton(int pad, PadButton button) {
    // The button becomes a key already on queueing; the event's kind still tells BeginFrame that a
    // pad sent it.
    Event e{Event::Kind::PadButton, pad, {}, PadKey(button)};
    queued_.push_back(e);
}
void Input::QueuePadStick(int pad, Vec2 stick) {
    queued_.push_back({Event::Kind::PadStick, pad, stick});
}
void Input::QueuePadGone(int pad) {
    queued_.push_back({Event::Kind::PadGone, pad, {}});
}

void Input::ApplyStick(int pad, Vec2 at) {
    auto it = std::find_if(sticks_.begin(), sticks_.end(), [pad](const Stick& s) { return s.pad == pad; });
    if (it == sticks_.end()) it = sticks_.insert(sticks_.end(), Stick{pad, -1});
    // An exact diagonal counts as vertical. The direction found is an index into kArrows, with -1
    // kept for a stick at rest, and negative y is up.
    const bool upright = std::fabs(at.y) >= std::fabs(at.x);
    const float lean = upright ? std::fabs(at.y) : std::fabs(at.x);
    const int direction = upright ? (at.y < 0 ? 0 : 1) : (at.x < 0 ? 2 : 3);
    // Leaning right to 0.6 presses Right once; 0.4 changes nothing, 0.2 lets go, and 0.6 then
    // presses again. A swing from right to up at 0.7 presses Up at once, without passing the
    // middle.
    if (lean < kStickRelease) {
        it->direction = -1;
    } else if (lean >= kStickPress && direction != it->direction) {
        it->direction = direction;
        keysDown_.push_back(kArrows[direction]);
        lastDevice_ = InputDevice::Pad;
    }
}

void Input::BeginFrame() {
    // Age last frame's state: ended touches go, the rest are now ongoing.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_)
        t.phase = TouchPhase::Stationary;
    // A tap that began and ended within one frame was shown as begun then, shows as ended now, and
    // is removed in the next frame. This must follow the loop above, which would overwrite the
    // phase.
    for (int id : endNextFrame_)
        for (Touch& t : touches_)
            if (t.fingerId == id) t.phase = TouchPhase::Ended;
    endNextFrame_.clear();
    // held_ is left alone: it follows presses and releases across frames, while these two mark a
    // single frame.
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    keysDown_.clear();
    takenByUi_ = false;
    keyTap_.reset();
    pointerUsed_ = false;
    cursorDismissed_ = false;
    backTaken_ = false;

    auto touch = [this](int id) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    };
    std::size_t applied = 0;
    for (; applied < queued_.size(); ++applied) {
        const Event& e = queued_[applied];
        // On a board each key must see what the one before it did (a jump of the cursor, then
        // Enter where it landed), so a second key waits for the next frame, and what came after.
        const bool mayPress = e.kind == Event::Kind::KeyDown || e.kind == Event::Kind::PadButton ||
                              e.kind == Event::Kind::PadStick;
        if (mayPress && boardTakesKeys_ && !keysDown_.empty()) break;
        const bool pad = e.kind == Event::Kind::PadButton || e.kind == Event::Kind::PadStick ||
                         e.kind == Event::Kind::PadGone;
        // A mouse move to the place the pointer already has is not counted as use, so repeated
        // reports of a resting mouse do not take lastDevice_ from the keyboard or pad.
        if (e.kind != Event::Kind::KeyDown && !pad &&
            (e.kind != Event::Kind::MouseMove || e.pos.x != mouse_.x || e.pos.y != mouse_.y)) {
            pointerUsed_ = true;
            lastDevice_ = InputDevice::Pointer;
        }
        switch (e.kind) {
            case Event::Kind::MouseDown:
                // A press and release in the same frame leave down_ and up_ both set and held_
                // false, so a quick click still shows.
                if (Valid(e.id)) down_[e.id] = held_[e.id] = true;
                mouse_ = e.pos;
                break;
            case Event::Kind::MouseUp:
                if (Valid(e.id)) {
                    up_[e.id] = true;
                    held_[e.id] = false;
                }
                mouse_ = e.pos;
                break;
            case Event::Kind::MouseMove:
                mouse_ = e.pos;
                break;
            case Event::Kind::TouchBegin:
                // A second begin for a finger already tracked is ignored, which keeps one entry
                // per finger.
                if (touch(e.id) == touches_.end()) touches_.push_back({e.id, e.pos, TouchPhase::Began});
                break;
            case Event::Kind::TouchMove:
                if (auto it = touch(e.id); it != touches_.end()) {
                    it->position = e.pos;
                    // A touch that moves in its first frame stays Began; otherwise PointerDown
                    // would miss the press.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case Event::Kind::TouchEnd:
                if (auto it = touch(e.id); it != touches_.end()) {
                    it->position = e.pos;
                    // A touch that begins and ends between two frames still shows as begun once.
                    if (it->phase != TouchPhase::Began)
                        it->phase = TouchPhase::Ended;
                    else
                        endNextFrame_.push_back(e.id);
                }
                break;
            case Event::Kind::KeyDown:
                keysDown_.push_back(e.key);
                lastDevice_ = InputDevice::Keyboard;
                break;
            case Event::Kind::PadButton:
                keysDown_.push_back(e.key);
                lastDevice_ = InputDevice::Pad;
                break;
            case Event::Kind::PadStick:
                ApplyStick(e.id, e.pos);
                break;
            case Event::Kind::PadGone:
                // Forgetting the stick means a pad that returns under the same number starts with
                // no direction pressed.
                std::erase_if(sticks_, [&e](const Stick& s) { return s.pad == e.id; });
                break;
        }
    }
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(applied));
    // Stepping back from the board's cursor comes before the menu.
    if (boardTakesKeys_ && cursorTapAt_ && (KeyDown(Key::Escape) || KeyDown(Key::Back))) {
        // The key stays in keysDown_, but backTaken_ keeps BackDown from answering it as well.
        // Key::Menu is not tested here, so it counts as back even while the cursor is out.
        cursorDismissed_ = true;
        backTaken_ = true;
        cursorTapAt_.reset();
    }
}

}  // namespace vl
