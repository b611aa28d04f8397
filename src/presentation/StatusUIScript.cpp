#include "presentation/StatusUIScript.hpp"

#include "platform/Engine.hpp"
#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "units/UnitScript.hpp"

namespace vl {

const Sprite* StatusUIScript::SpriteFromStatus(const std::string& status) const {
    static const char* const kIconOrder[] = {"shield", "rest", "stun", "loaded", "warhorn"};
    for (std::size_t i = 0; i < std::size(kIconOrder); ++i)
        if (status == kIconOrder[i]) return i < Sprites.size() ? Sprites[i] : nullptr;
    return nullptr;
}

void StatusUIScript::Start() {
    if (!Unit) Unit = ComponentOf<UnitScript>(object().Parent());
    if (!myRenderer) myRenderer = object().GetComponent<SpriteRenderer>();
    // Until the unit has a status there is nothing to show.
    if (SpriteRenderer* r = myRenderer.Get(); r && LastStatusCount == 0) r->sprite = nullptr;
}

void StatusUIScript::Update() {
    UnitScript* u = Unit.Get();
    SpriteRenderer* r = myRenderer.Get();
    if (!u || !r) return;
    const auto& statuses = u->Statuses;
    const auto count = static_cast<std::int32_t>(statuses.size());
    if (count != LastStatusCount) {
        LastStatusCount = count;
        timer = 0;
        spIndex = 0;
        r->sprite = statuses.empty() ? nullptr : SpriteFromStatus(statuses.front());
    }
    if (LastStatusCount < 2) return;
    timer += engine().time().deltaTime;
    if (timer >= displayTime) {
        timer = 0;
        spIndex = (spIndex + 1) % LastStatusCount;
    }
    if (const Sprite* icon = SpriteFromStatus(statuses[static_cast<std::size_t>(spIndex)])) r->sprite = icon;
}

void StatusUIScript::Describe(ComponentType& type) {
    type.Field("Unit", &StatusUIScript::Unit)
        .Field("Sprites", &StatusUIScript::Sprites)
        .Field("myRenderer", &StatusUIScript::myRenderer)
        .Field("displayTime", &StatusUIScript::displayTime);
}

}  // namespace vl
