#include "board/TileScript.hpp"

#include <algorithm>
#include <cctype>

#include "board/TileHighlightScript.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"

namespace vl {

void TileScript::Start() {
    myHighlight = object().Child(0);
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
