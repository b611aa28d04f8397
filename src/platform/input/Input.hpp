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
// board's cursor, C jumps it between the tiles on offer, and Enter or Space taps its tile.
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
    C
};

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
    // Escape on a keyboard, the back button on a phone: both leave the page on show.
    bool BackDown() const { return KeyDown(Key::Escape) || KeyDown(Key::Back); }
    // The screen point of a tap or primary click that began in this frame, unless the
    // interface took it (a button or slider under it).
    std::optional<Vec2> WorldTap() const;
    // The screen point of a touch or primary click that began in this frame, taken or not.
    std::optional<Vec2> PointerDown() const;
    bool PointerTakenByUi() const { return takenByUi_; }
    void TakePointerForUi() { takenByUi_ = true; }

    // Fed by backends and scripts; applied at the next BeginFrame.
    void QueueMouseDown(int button, Vec2 pos);
    void QueueMouseUp(int button, Vec2 pos);
    void QueueMouseMove(Vec2 pos);
    void QueueTouchBegin(int fingerId, Vec2 pos);
    void QueueTouchMove(int fingerId, Vec2 pos);
    void QueueTouchEnd(int fingerId, Vec2 pos);
    void QueueKeyDown(Key key);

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

    void BeginFrame();

private:
    static constexpr int kButtons = 3;
    static bool Valid(int b) { return b >= 0 && b < kButtons; }
    struct Event {
        enum class Kind { MouseDown, MouseUp, MouseMove, TouchBegin, TouchMove, TouchEnd, KeyDown } kind;
        int id = 0;
        Vec2 pos;
        Key key = Key::Escape;
    };
    std::vector<Event> queued_;
    std::vector<Touch> touches_;
    std::vector<int> endNextFrame_;
    bool down_[kButtons] = {}, held_[kButtons] = {}, up_[kButtons] = {};
    Vec2 mouse_;
    std::vector<Key> keysDown_;
    bool takenByUi_ = false;
    bool boardTakesKeys_ = false;
    std::optional<Vec2> cursorTapAt_;
    std::optional<Vec2> keyTap_;
    bool pointerUsed_ = false;
};

}  // namespace vl
