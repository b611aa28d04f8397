#include "presentation/HealthBarScript.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "units/UnitScript.hpp"

namespace vl {

void HealthBarScript::Start() {
    if (!unit) unit = ComponentOf<UnitScript>(object().Parent());
    MyRenderer = object().GetComponent<SpriteRenderer>();
    FollowUnitsOrder();
}

// The bar lies on its unit's ground, so it draws with its unit (just after it, being its child)
// and under whatever stands in front, however the unit's order changes as it walks.
void HealthBarScript::FollowUnitsOrder() {
    const UnitScript* u = unit.Get();
    SpriteRenderer* own = MyRenderer.Get();
    if (!u || !own) return;
    if (const SpriteRenderer* body = u->GetMyRenderer()) own->sortingOrder = body->sortingOrder;
}

void HealthBarScript::Update() {
    UnitScript* u = unit.Get();
    if (!u) return;
    const SceneObject& body = u->object();
    const Vec3 at = body.Position();
    object().SetPosition({at.x - 0.2f, at.y + 0.05f, 0});
    object().SetLocalScale({body.LocalScale().x < 0 ? -0.8f : 0.8f, 0.8f, 0});
    FollowUnitsOrder();
}

void HealthBarScript::Describe(ComponentType& type) {
    type.Field("unit", &HealthBarScript::unit);
}

}  // namespace vl
