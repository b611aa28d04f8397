#pragma once
#include <optional>
#include <vector>

#include "platform/core/Math.hpp"

namespace vl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin top left
    TouchPhase phase = TouchPhase::Began;
};

// Tab and the arrows move the keyboard focus between buttons; Enter and Space press the focused one.
// I shows or hides the enemies' intents on a board. On a board the arrows and W A S D move the
// board's cursor, C (or E) and Q jump it forwards and backwards between the tiles on offer, and
// Enter or Space taps its tile. Menu is a pad's Start: it opens the menu even where Escape would
// first put the board's cursor away.
enum class Key {
    Escape,
    Enter,
    Space,
    Back,
    F11,
    Tab,
    Up,
    Down,
    Left,
    Right,
    I,
    Z,
    Backspace,
    W,
    A,
    S,
    D,
    C,
    E,
    Q,
    Menu,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9
};

// The digit key's number, or none for another key.
inline std::optional<int> DigitOf(Key key) {
    const int n = static_cast<int>(key) - static_cast<int>(Key::Digit0);
    if (n < 0 || n > 9) return std::nullopt;
    return n;
}
inline Key DigitKey(int n) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + n);
}

// A pad's buttons by where they sit on the usual console layout, whatever a maker prints on them.
enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    Up,
    Down,
    Left,
    Right
};

// What the player last played with; the hints name keys or pad buttons to match.
enum class InputDevice { Pointer, Keyboard, Pad };

// Touch, mouse and key state of the current frame. Backends and scripts queue events at any
// time; BeginFrame applies them, so "began in this frame" means "arrived since the last frame".
class Input {
public:
    // Read by the game.
    const std::vector<Touch>& Touches() const { return touches_; }
    bool MouseButtonDown(int button) const { return Valid(button) && down_[button]; }
    bool MouseButton(int button) const { return Valid(button) && held_[button]; }
    bool MouseButtonUp(int button) const { return Valid(button) && up_[button]; }
    Vec2 MousePosition() const { return mouse_; }
    bool KeyDown(Key key) const;
    // Every key pressed in this frame, in the order they came; while the board takes the keys, one
    // a frame (the others wait for the frames after, in their order).
    const std::vector<Key>& KeysDown() const { return keysDown_; }
    // Escape on a keyboard, the back button on a phone, a pad's east or Start button: each leaves
    // the page on show. Escape put the board's cursor away instead when it was on show.
    bool BackDown() const;
    InputDevice LastDevice() const { return lastDevice_; }
    // The screen point of a tap or primary click that began in this frame, unless the
    // interface took it (a button or slider under it).
    std::optional<Vec2> WorldTap() const;
    // The screen point of a touch or primary click that began in this frame, taken or not.
    std::optional<Vec2> PointerDown() const;
    bool PointerTakenByUi() const { return takenByUi_; }
    void TakePointerForUi() { takenByUi_ = true; }
    // Where that tap lands in the world, seen through the main camera as the player saw it when
    // he touched the screen: the engine works it out before anything in the frame moves the
    // camera, so a tap during a camera's glide is never lost or put on the next tile.
    std::optional<Vec2> WorldTapInView() const { return WorldTap() ? tapInView_ : std::nullopt; }
    void SetTapInView(std::optional<Vec2> world) { tapInView_ = world; }

    // Fed by backends and scripts; applied at the next BeginFrame.
    void QueueMouseDown(int button, Vec2 pos);
    void QueueMouseUp(int button, Vec2 pos);
    void QueueMouseMove(Vec2 pos);
    void QueueTouchBegin(int fingerId, Vec2 pos);
    void QueueTouchMove(int fingerId, Vec2 pos);
    void QueueTouchEnd(int fingerId, Vec2 pos);
    void QueueKeyDown(Key key);
    // A pad's button pressed, and where its left stick stands (each axis -1..1, down positive).
    // The game sees them as the keys they stand for: the d-pad and the stick are the arrows,
    // south is Enter, east Escape, Start the menu, west takes back, north the intents, Back is Tab
    // (on a board, where the arrows move the cursor, it reaches the buttons), and the shoulders
    // jump between the tiles on offer.
    void QueuePadButton(int pad, PadButton button);
    void QueuePadStick(int pad, Vec2 stick);
    // The pad was unplugged: its stick no longer holds a direction.
    void QueuePadGone(int pad);

    // The board's cursor, set by the board each frame: while the board takes the keys the arrows
    // are its, not the buttons'; Enter or Space with no button focused taps where it rests.
    void SetBoardCursor(bool takesKeys, std::optional<Vec2> tapAt) {
        boardTakesKeys_ = takesKeys;
        cursorTapAt_ = tapAt;
    }
    bool BoardTakesKeys() const { return boardTakesKeys_; }
    // A tap at the cursor in this frame, seen by the game as any other tap.
    bool TapAtCursor();
    // A mouse or touch was used in this frame (the cursor's own taps aside).
    bool PointerUsed() const { return pointerUsed_; }
    // Escape, the back button or a pad's east button arrived while the board's cursor was on
    // show: it steps back from the cursor, which hides, and does not open the menu.
    bool CursorDismissed() const { return cursorDismissed_; }

    void BeginFrame();

private:
    static constexpr int kButtons = 3;
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    struct Event {
        enum class Kind {
            MouseDown,
            MouseUp,
            MouseMove,
            TouchBegin,
            TouchMove,
            TouchEnd,
            KeyDown,
            PadButton,
            PadStick,
            PadGone
        } kind;
        int id = 0;
        Vec2 pos;
        Key key = Key::Escape;
    };
    struct Stick {
        int pad = 0;
        int direction = -1;  // index into the arrows held, or none
    };
    void ApplyStick(int pad, Vec2 at);
    std::vector<Event> queued_;
    std::vector<Touch> touches_;
    std::vector<int> endNextFrame_;
    bool down_[kButtons] = {}, held_[kButtons] = {}, up_[kButtons] = {};
    Vec2 mouse_;
    std::vector<Key> keysDown_;
    bool takenByUi_ = false;
    std::optional<Vec2> tapInView_;
    bool boardTakesKeys_ = false;
    std::optional<Vec2> cursorTapAt_;
    std::optional<Vec2> keyTap_;
    bool pointerUsed_ = false;
    bool cursorDismissed_ = false;
    bool backTaken_ = false;
    InputDevice lastDevice_ = InputDevice::Pointer;
    std::vector<Stick> sticks_;
};

}  // namespace vl
