#include "presentation/HealthBarScript.hpp"

#include "platform/data/ComponentRegistry.hpp"
#include "platform/draw/SpriteRenderer.hpp"
#include "units/UnitScript.hpp"

namespace vl {

void HealthBarScript::Start() {
    if (!unit) unit = ComponentOf<UnitScript>(object().Parent());
    MyRenderer = object().GetComponent<SpriteRenderer>();
}

void HealthBarScript::Update() {
    UnitScript* u = unit.Get();
    if (!u) return;
    const SceneObject& body = u->object();
    const Vec3 at = body.Position();
    object().SetPosition({at.x - 0.2f, at.y + 0.05f, 0});
    object().SetLocalScale({body.LocalScale().x < 0 ? -0.8f : 0.8f, 0.8f, 0});
}

void HealthBarScript::Describe(ComponentType& type) {
    type.Field("unit", &HealthBarScript::unit);
}

}  // namespace vl
