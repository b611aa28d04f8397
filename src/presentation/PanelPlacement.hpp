#pragma once
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/draw/Screen.hpp"
#include "platform/draw/Ui.hpp"

namespace vl {

class Camera;
class SceneObject;

// The screen rectangle an object's pictures cover: its own sprite and its children's (a unit's
// figure with its banner, status icon and bar), as the renderer places them. Empty (zero size)
// when nothing of it is drawn.
Rect DrawnScreenRect(const Camera& camera, const SceneObject& object);

bool Meets(const Rect& a, const Rect& b);

// Where a panel of `size` goes inside `bounds`, `margin` from its edges: the first of a few
// familiar places (top centre, bottom centre, the corners, the sides), then any place on a grid,
// that meets none of `avoid`; when every place meets something, the place that covers least of it.
Rect PlacePanel(const Rect& bounds, Vec2 size, float margin, const std::vector<Rect>& avoid);

// Puts an interface element of the screen's canvas where PlacePanel says, its size kept: clear of
// `avoid` and, where a place allows it, of `alsoIfPossible` too.
void PlaceOnScreen(UiRect& rect, const Screen& screen, const std::vector<Rect>& avoid,
                   const std::vector<Rect>& alsoIfPossible = {});

}  // namespace vl
