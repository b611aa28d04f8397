#include "board/TileScript.hpp"

#include <algorithm>
#include <cctype>

#include "board/TileHighlightScript.hpp"
#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "state/Game.hpp"

namespace vl {

void TileScript::Start() {
    myHighlight = object().Child(0);
}

// With markings on, each kind of choice wears a shape of its own beside its colour: a filled
// diamond to move, corner marks to attack, a ring to hold, a dashed edge for an outline.
const Sprite* TileScript::HighlightPicture(const SpriteRenderer& renderer, const std::string& colour) {
    if (!plainHighlight_) plainHighlight_ = renderer.sprite;
    if (!CurrentOptions().HighlightMarkings) return plainHighlight_;
    const char* path = colour == "red"     ? "Tiles/Highlight:1"
                       : colour == "green" ? "Tiles/Highlight:2"
                       : colour == "white" ? "Tiles/Highlight:3"
                                           : "Tiles/Highlight:0";
    const Sprite* marked = engine().resources().SpriteByPath(path);
    return marked ? marked : plainHighlight_;
}

void TileScript::HighlightTile(std::string colour) {
    std::transform(colour.begin(), colour.end(), colour.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    Color shade = h_white;
    if (colour == "blue")
        shade = h_blue;
    else if (colour == "red")
        shade = h_red;
    else if (colour == "yellow")
        shade = h_yellow;
    else if (colour == "green")
        shade = h_green;
    else
        colour = "white";
    if (!myHighlight) myHighlight = object().Child(0);  // asked before its first frame
    SceneObject* highlight = myHighlight.Get();
    if (!highlight) return;
    if (auto* sprite = highlight->GetComponent<SpriteRenderer>()) {
        sprite->color = shade;
        sprite->sprite = HighlightPicture(*sprite, colour);
        // Just over its own tile, whatever order the map gave the tile; pieces made later draw over it.
        if (const auto* own = object().GetComponent<SpriteRenderer>())
            sprite->sortingOrder = own->sortingOrder;
    }
    highlight->SetActive(true);
    if (auto* pulse = highlight->GetComponent<TileHighlightScript>()) pulse->ResetFade();
    shownColour_ = colour;
}

void TileScript::DehighlightTile() {
    if (!myHighlight) myHighlight = object().Child(0);
    if (SceneObject* highlight = myHighlight.Get()) highlight->SetActive(false);
    shownColour_.clear();
}

std::string TileScript::ShownHighlight() const {
    const SceneObject* highlight = myHighlight ? myHighlight.Get() : object().Child(0).Get();
    return highlight && highlight->ActiveSelf() ? shownColour_ : std::string();
}

void TileScript::Describe(ComponentType& type) {
    type.Field("Occupant", &TileScript::Occupant)
        .Field("IsWalkable", &TileScript::IsWalkable)
        .Field("IsWater", &TileScript::IsWater)
        .Field("IsCamp", &TileScript::IsCamp)
        .Field("IsSelectable", &TileScript::IsSelectable);
}

}  // namespace vl
