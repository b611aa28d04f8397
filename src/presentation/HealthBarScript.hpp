#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace vl {

class ComponentType;
class SpriteRenderer;
class UnitScript;

// The bar at a unit's feet, drawn in its unit's depth; it stays the right way round whichever
// way the unit faces.
class HealthBarScript : public Component {
public:
    Ref<UnitScript> unit;  // none: the unit it is a child of
    Ref<SpriteRenderer> MyRenderer;

    void Start() override;
    void Update() override;
    static void Describe(ComponentType& type);

private:
    void FollowUnitsOrder();
};

}  // namespace vl
