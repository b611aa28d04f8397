#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/draw/TextLayout.hpp"
#include "platform/draw/Ui.hpp"

namespace vl {

class Scene;
class Camera;

// One thing to draw, in logical screen pixels (origin top left). The renderer only has to
// copy pictures and fill rectangles; every placement decision is made here, without SDL.
struct DrawItem {
    enum class Kind : std::uint8_t { Sprite, Fill, Text };
    Kind kind = Kind::Sprite;
    // Sprite: the picture's pixels in its sheet's atlas.
    const SpriteSheet* sheet = nullptr;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    // Where it lands before rotation; rotation turns it about `center` (relative to the rectangle).
    Rect dest;
    Vec2 center;
    float angle = 0;  // degrees, clockwise on the screen
    bool flipX = false, flipY = false;
    bool white = false;  // flat white silhouette
    Color color;
    // Text: drawn inside `dest`, vertically centred.
    std::string text;
    float fontPixels = 0;
    TextAlign align = TextAlign::Center;
    // The text's lines are already broken to fit `dest`: a renderer breaks them nowhere else.
    bool laidOut = false;
};

struct DrawList {
    Color background{0, 0, 0, 1};
    std::vector<DrawItem> items;  // back to front
};

// True when the two items put the same pixels on the screen.
bool SameItem(const DrawItem& a, const DrawItem& b);
// True when both lists would put the same pixels on the screen (an unchanged frame need not be drawn).
bool SamePicture(const DrawList& a, const DrawList& b);
// What of a list shows on a `width` × `height` screen: nothing before an opaque fill over the
// whole screen can be seen (a scene's first frames lie under the black of its fade-in), so a
// renderer may start at that fill, and need not clear the screen first.
struct ShownItems {
    std::size_t first = 0;
    bool covered = false;  // items[first] hides the whole screen
};
ShownItems FirstShownItem(const DrawList& list, float width, float height);

struct Screen;
// An interface text as the screen shows it: in the screen's language, at its text size, fitted
// to its box (its rectangle less a framed picture's border) when the font can be measured.
struct LaidOutText {
    TextFit fit;
    Rect box;
    bool laidOut = false;
};
LaidOutText LayOutText(const UiText& text, Rect rect, const Screen& screen);
// How wide a one-line text of `fontSize` shows, in reference pixels, in the screen's language and
// text size, so a box can be made to fit it (a fair guess when the font cannot be read).
float ShownLineWidth(const Screen& screen, const std::string& text, float fontSize);

// The world through the main camera, then the interface canvases over it.
DrawList BuildDrawList(const Scene& scene);
// Appends one sprite placed by a world transform, as seen through `camera`.
void AddWorldSprite(DrawList& list, const Sprite& sprite, const Affine2& world, const Camera& camera,
                    Color color, bool white);

}  // namespace vl
