#pragma once
#include "platform/draw/Sprite.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class UiImage;
class UiText;

// A button that taps on the clear parts of its picture pass through.
class AlphaButton : public Component {
public:
    float AlphaThreshold = 0.1f;

    void Start() override;
    static void Describe(ComponentType& type);
};

// A button that shows another picture while it is the selected one: a tap on it selects it,
// a tap anywhere else lets it go.
class VirButton : public Component {
public:
    Ref<UiImage> myImg;
    const Sprite* DefaultSprite = nullptr;
    const Sprite* SelectedSprite = nullptr;

    void OnSelect();
    void OnDeselect();
    bool IsSelected() const { return selected_; }

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);

private:
    bool selected_ = false;
    bool tappedThisFrame_ = false;
};

// The board screen's map title and debug line.
class GUIScoreManager : public Component {
public:
    Ref<UiText> txtMapNum;
    Ref<UiText> txtDebug;

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);
};

}  // namespace vl
