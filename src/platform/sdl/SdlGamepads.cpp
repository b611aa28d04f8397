/*
 * Turns SDL's game controller events into the game's own pad input. Handle takes one event at a
 * time and keeps a list of open pads, each with its SDL handle, instance id and last left stick
 * position. Device events open and close the pads in that list, while presses, stick moves and
 * removals are queued on the Input. Pads still open at the end are closed with the object.
 */
#include "platform/sdl/SdlGamepads.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/input/Input.hpp"

namespace vl {

namespace {

// Buttons without a counterpart here, such as the guide button or a stick click, give nullopt, and
// Handle then queues nothing.
std::optional<PadButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

SdlGamepads::SdlGamepads() {
    // A machine without joystick support still plays by keys and mouse.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Pads already plugged in arrive as "added" events too, at the first look at the queue.
}

SdlGamepads::~SdlGamepads() {
    // The controllers must be closed while their subsystem is still running, so this comes before
    // the quit.
    for (Pad& p : pads_)
        SDL_GameControllerClose(p.controller);
    // SDL counts the starts of a subsystem, so only one that succeeded is given back.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// True means the event was a kind handled here, even if nothing was queued for it; false leaves it
// to the caller.
bool SdlGamepads::Handle(const SDL_Event& e, Input& input) {
    auto find = [this](SDL_JoystickID id) {
        return std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    };
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // This event names the device's index, not yet an instance.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) return true;
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            if (find(id) != pads_.end()) {
                SDL_GameControllerClose(c);  // opened twice: SDL counts, so give one back
                return true;
            }
            pads_.push_back({c, id});
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->controller);
                pads_.erase(it);
                // The id comes from the event, as erasing the pad has made `it` invalid.
                input.QueuePadGone(e.cdevice.which);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto button = ButtonOf(e.cbutton.button)) input.QueuePadButton(e.cbutton.which, *button);
            return true;
        case SDL_CONTROLLERBUTTONUP:
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            auto it = find(e.caxis.which);
            if (it == pads_.end()) return true;
            // SDL's axes run from -32768 to 32767, so full left gives slightly less than -1 and is
            // clamped.
            const float at = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // An event carries one axis, so the other is remembered: x at 1, then y moving to 0.5,
            // queues {1, 0.5}. Triggers and the right stick queue nothing.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                it->x = at;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                it->y = at;
            else
                return true;
            input.QueuePadStick(it->id, {it->x, it->y});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vl
