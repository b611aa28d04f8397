#pragma once
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace vl {

class Input;

// Game controllers on the desktop, through SDL's controller mapping (its own database of pads,
// and SDL_GAMECONTROLLERCONFIG for others): pads plugged in before or during play are opened as
// they arrive and closed as they go. Their buttons and left stick reach the game as the keys
// they stand for.
class SdlGamepads {
public:
    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // True when the event was a controller's, queued into the input or handled here.
    bool Handle(const SDL_Event& e, Input& input);
    int Open() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* controller;
        int id;  // SDL's instance id, which the pad's events name
        float x = 0, y = 0;
    };
    std::vector<Pad> pads_;
    bool started_ = false;
};

}  // namespace vl
