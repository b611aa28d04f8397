#pragma once
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace vl {

class Scene;

// A 2D shape that point queries can hit.
class Collider2D : public Component {
public:
    Vec2 offset;
    bool OverlapPoint(Vec2 world) const;

protected:
    virtual bool ContainsLocal(Vec2 local) const = 0;
};

// A polygon in the object's own space (the tile diamond).
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;

protected:
    bool ContainsLocal(Vec2 local) const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    bool ContainsLocal(Vec2 local) const override;
};

// Every enabled collider on an active object that covers the point, in creation order.
std::vector<Collider2D*> OverlapPointAll(const Scene& scene, Vec2 world);

}  // namespace vl
