/*
 * Connects screen components to the engine's UI objects. Each Start does one-time setup from
 * whatever component or reference is present, while Update handles what changes from frame to
 * frame. The selectable button joins two paths: its tap listener marks the tap and selects, and
 * Update then uses that mark to tell a tap on itself from one elsewhere.
 */
#include "presentation/Widgets.hpp"

#include "platform/Engine.hpp"
#include "platform/core/Phrase.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/Ui.hpp"
#include "state/Game.hpp"
#include "state/GlobalLookup.hpp"

namespace vl {

void AlphaButton::Start() {
    if (auto* image = object().GetComponent<UiImage>()) image->alphaHitTestMinimumThreshold = AlphaThreshold;
}

void AlphaButton::Describe(ComponentType& type) {
    type.Field("AlphaThreshold", &AlphaButton::AlphaThreshold);
}

void VirButton::Start() {
    if (!myImg) myImg = object().GetComponent<UiImage>();
    // The listener goes through a Ref at each tap and does nothing when Get gives null.
    if (auto* button = object().GetComponent<UiButton>())
        button->listeners.push_back([self = Ref<VirButton>(this)] {
            if (VirButton* b = self.Get()) {
                b->tappedThisFrame_ = true;
                b->OnSelect();
            }
        });
}

void VirButton::Update() {
    // The interface handles taps before components update, so a tap on this button has been seen.
    if (selected_ && !tappedThisFrame_ && engine().input().PointerDown()) OnDeselect();
    // Cleared each frame, selected or not; a stale mark would keep the button selected through the
    // next tap elsewhere.
    tappedThisFrame_ = false;
}

void VirButton::OnSelect() {
    selected_ = true;
    if (UiImage* image = myImg.Get()) image->sprite = SelectedSprite;
}

void VirButton::OnDeselect() {
    selected_ = false;
    // DefaultSprite is first applied here, not in Start, so until then the image shows whatever it
    // was set up with.
    if (UiImage* image = myImg.Get()) image->sprite = DefaultSprite;
}

void VirButton::Describe(ComponentType& type) {
    type.Field("myImg", &VirButton::myImg)
        .Field("DefaultSprite", &VirButton::DefaultSprite)
        .Field("SelectedSprite", &VirButton::SelectedSprite)
        .Method("OnSelect", &VirButton::OnSelect)
        .Method("OnDeselect", &VirButton::OnDeselect);
}

void GUIScoreManager::Start() {
    UiText* title = txtMapNum.Get();
    if (!title) return;
    // Chosen once: a map number that changes after Start doesn't reach the title.
    if (Game::current) {
        const Player& player = Game::current->player;
        title->Show(GlobalLookup::MapName(player.GameType, player.MapNum));
    } else {
        title->text = Tr("Map: -Unknown-");
    }
}

void GUIScoreManager::Update() {
    if (UiText* debug = txtDebug.Get(); debug && Game::current) debug->text = Game::current->player.debug;
}

void GUIScoreManager::Describe(ComponentType& type) {
    type.Field("txtMapNum", &GUIScoreManager::txtMapNum).Field("txtDebug", &GUIScoreManager::txtDebug);
}

}  // namespace vl
