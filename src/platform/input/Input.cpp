#include "platform/input/Input.hpp"

#include <algorithm>

namespace vl {

bool Input::KeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::TapAtCursor() {
    if (!cursorTapAt_) return false;
    keyTap_ = cursorTapAt_;
    return true;
}

std::optional<Vec2> Input::PointerDown() const {
    if (keyTap_) return keyTap_;
    if (!touches_.empty() && touches_.front().phase == TouchPhase::Began) return touches_.front().position;
    if (down_[0]) return mouse_;
    return std::nullopt;
}

std::optional<Vec2> Input::WorldTap() const {
    if (takenByUi_) return std::nullopt;
    return PointerDown();
}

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

void Input::BeginFrame() {
    // Age last frame's state: ended touches go, the rest are now ongoing.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_)
        t.phase = TouchPhase::Stationary;
    for (int id : endNextFrame_)
        for (Touch& t : touches_)
            if (t.fingerId == id) t.phase = TouchPhase::Ended;
    endNextFrame_.clear();
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    keysDown_.clear();
    takenByUi_ = false;
    keyTap_.reset();
    pointerUsed_ = false;

    auto touch = [this](int id) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [id](const Touch& t) { return t.fingerId == id; });
    };
    for (const Event& e : queued_) {
        if (e.kind != Event::Kind::KeyDown &&
            (e.kind != Event::Kind::MouseMove || e.pos.x != mouse_.x || e.pos.y != mouse_.y))
            pointerUsed_ = true;
        switch (e.kind) {
            case Event::Kind::MouseDown:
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
                if (touch(e.id) == touches_.end()) touches_.push_back({e.id, e.pos, TouchPhase::Began});
                break;
            case Event::Kind::TouchMove:
                if (auto it = touch(e.id); it != touches_.end()) {
                    it->position = e.pos;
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
                break;
        }
    }
    queued_.clear();
}

}  // namespace vl
