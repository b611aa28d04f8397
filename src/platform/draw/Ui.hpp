#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Catalog.hpp"
#include "platform/core/EnumWords.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Phrase.hpp"
#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class Input;
class Scene;

// The user interface is drawn over the world on canvases. Elements sit in screen pixels
// of a 1280 × 720 reference screen (origin top left) and scale with the real screen's height.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    static constexpr float kReferenceHeight = 720;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // top left corner and size
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Where an element sits: a point of its parent's rectangle (anchor, 0..1 from the top left),
// moved by `offset` reference pixels; `pivot` is the element's own point placed there.
class UiRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 40};
    Vec2 pivot{0.5f, 0.5f};
    bool blocksPointer = false;  // taps on it do not reach the board

    // The rectangle on the screen, in screen pixels.
    Rect ScreenRect() const;
};

enum class TextAlign { Left, Center, Right };
template <>
struct EnumWords<TextAlign> {
    static constexpr std::pair<TextAlign, const char*> kWords[] = {
        {TextAlign::Left, "left"}, {TextAlign::Center, "center"}, {TextAlign::Right, "right"}};
};

class UiText : public Component {
public:
    // English, as the game and its data write it; drawn in the player's language.
    std::string text;
    // A text built of parts, kept so each part is looked up on its own; it counts only while
    // `text` is still its English.
    Phrase phrase;
    float fontSize = 24;  // reference pixels
    Color color;
    TextAlign align = TextAlign::Center;

    // While a dialogue types the text: how many of its shown letters are drawn so far.
    std::size_t typedLetters = std::string::npos;

    void Show(Phrase said) {
        text = English(said);
        phrase = std::move(said);
    }
    // The whole text in the language of `catalog` (none: English).
    std::string Translated(const Catalog* catalog) const;
    // What is drawn: the translated text, as far as it is typed.
    std::string Drawn(const Catalog* catalog) const;
    // The English as far as it is typed.
    std::string Typed() const;
};

// A picture or a plain panel (no sprite: a filled rectangle of its colour).
class UiImage : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color;
    // A button on this image ignores taps on pixels less opaque than this (0: the whole rectangle).
    float alphaHitTestMinimumThreshold = 0;

    // Whether a screen point inside the image's rectangle lands on a pixel opaque enough to count.
    bool HitsAt(Vec2 screenPoint, const Rect& rect) const;
};

// A call that data binds to an event: a named operation of a component on an object.
struct EventBinding {
    ObjectRef target;
    std::string component;
    std::string method;
    std::string argument;
};
// Calls every binding; a binding whose object is gone is skipped.
void Fire(const std::vector<EventBinding>& bindings, Scene& scene, const std::string& argument = {});

class UiButton : public Component {
public:
    bool interactable = true;
    std::vector<EventBinding> onClick;
    // Handlers that code adds.
    std::vector<std::function<void()>> listeners;

    void Click();
    bool Pressed() const { return pressedTime_ > 0; }
    // The keyboard's focus is on this button (at most one in a scene).
    bool focused = false;
    void Update() override;

private:
    float pressedTime_ = 0;  // shows the press for a moment
};

class UiSlider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 1;
    bool interactable = true;
    std::vector<EventBinding> onValueChanged;
    std::vector<std::function<void(float)>> listeners;

    void SetValue(float v);
    bool dragging = false;
    // The keyboard's focus is on this slider: left and right move it.
    bool focused = false;
};

// A control the keyboard's focus can rest on: a button or a slider a tap could reach now (not one
// behind a panel that takes taps), with the middle of its rectangle on the screen.
struct FocusStop {
    Component* control;
    Vec2 centre;
};
// Every such control, in Tab's order: top to bottom, then left to right.
std::vector<FocusStop> FocusOrder(const Scene& scene);
// Where an arrow moves the focus from stops[from]: the nearest control that way, favouring those
// straight ahead; none when nothing lies that way.
std::optional<std::size_t> ArrowNeighbour(const std::vector<FocusStop>& stops, std::size_t from,
                                          Vec2 direction);

// Gives a tap or click that began in this frame to the topmost button or slider under it,
// and moves a slider being dragged.
void HandleInterfacePointer(Scene& scene, Input& input);
// The controls the keyboard's focus last rested on, latest last. When the focused one goes (its
// panel closed), the next key brings the focus back to the latest of them that was out of reach
// and is on show again (the button that opened the panel); on a new page with nothing of the
// kind it starts at the page's first control.
struct FocusTrail {
    struct Stop {
        ObjectRef control;
        bool outOfReach = false;  // at the last key, covered or hidden
    };
    std::vector<Stop> recent;
    static constexpr std::size_t kKept = 16;
};

// Tab and the arrows move the keyboard focus between the controls of FocusOrder; Enter or Space
// presses the focused button, left and right move the focused slider.
void HandleInterfaceKeys(Scene& scene, Input& input, FocusTrail& trail);

}  // namespace vl
