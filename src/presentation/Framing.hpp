#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/draw/Ui.hpp"

namespace vl {

class Camera;
class DialogueTrap;
class Scene;
class SceneObject;

// A piece the board's view does not show whole: `piece` names it by tag and cell, `problem` says
// how ("leaves the view", "is under BtnMenu").
struct FramingFault {
    std::string piece;
    std::string problem;
};

// Every piece on the board with its banner and status icon, and the turn arrow, must lie inside
// the view and outside the rectangles of the buttons on show. While a dialogue's box is open, the
// speaker and the pieces its lines are about must, and must lie above the box too.
std::vector<FramingFault> CheckFraming(const Scene& scene);

// The dialogue box's screen rectangle, whether it shows yet or not (none on a map without one).
std::vector<Rect> DialogueBoxRect(const Scene& scene);
// The dialogue whose box is open now, or none.
const DialogueTrap* OpenDialogue(const Scene& scene);

// The screen rectangles of the buttons on show, with their objects' names if asked.
std::vector<Rect> ButtonsOnShow(const Scene& scene, std::vector<std::string>* names = nullptr);

// What a piece shows, in world units: its figure with banner, bar and status icon.
struct WorldBox {
    float x0, y0, x1, y1;
};
// Every piece on the board, a player's unit with room above it for the turn arrow.
std::vector<WorldBox> PieceBoxes(const Scene& scene, const Camera& camera);
// One piece's box as PieceBoxes has it; false when it shows nothing.
bool PieceBox(const SceneObject& piece, const Camera& camera, WorldBox& out);

// Where a camera of half height `size` on a screen of `screen` pixels best rests: showing every
// box whole and clear of the buttons' screen rectangles, as near `preferred` as that allows (the
// fewest boxes cut or covered when none does).
Vec2 RestingView(const std::vector<WorldBox>& boxes, const std::vector<Rect>& buttons, Vec2 preferred,
                 float size, Vec2 screen);

struct CameraView {
    Vec2 at;
    float size = 0;
};
// The view nearest `preferred` at half height `size` that shows every box whole and clear of
// `covered` (screen rectangles: the dialogue box); when none does, the camera draws back a little
// at a time (up to the whole board's 2.5) until one does, else the view with the fewest cut.
CameraView ViewShowing(const std::vector<WorldBox>& boxes, const std::vector<Rect>& covered, Vec2 preferred,
                       float size, Vec2 screen);

}  // namespace vl
