/*
 * Tests world points against colliders by bringing the point into the object's local space, where
 * each shape decides for itself.
 */
#include "platform/draw/Collider2D.hpp"

#include "platform/scene/Scene.hpp"

namespace vl {

bool Collider2D::OverlapPoint(Vec2 world) const {
    Affine2 inverse;
    // A matrix that can't be inverted, as with a scale of zero, hits nothing. The offset is in
    // local units, so it comes off after the inverse.
    if (!object().WorldMatrix().Invert(inverse)) return false;
    return ContainsLocal(inverse.Apply(world) - offset);
}

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
    // Even-odd rule; points on an edge count as inside so neighbouring tiles share their border.
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = points[i], b = points[j];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        bool withinX = std::min(a.x, b.x) - 1e-6f <= p.x && p.x <= std::max(a.x, b.x) + 1e-6f;
        bool withinY = std::min(a.y, b.y) - 1e-6f <= p.y && p.y <= std::max(a.y, b.y) + 1e-6f;
        // A cross product near zero puts p on the edge's line; the ranges keep it between the
        // ends.
        if (std::fabs(cross) < 1e-6f && withinX && withinY) return true;
        // The first test rules out a.y == b.y, so the division is never by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return n >= 3 && inside;
}

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

std::vector<Collider2D*> OverlapPointAll(const Scene& scene, Vec2 world) {
    std::vector<Collider2D*> hits;
    scene.ForEachComponent<Collider2D>([&](Collider2D& collider) {
        if (collider.enabled && collider.OverlapPoint(world)) hits.push_back(&collider);
    });
    return hits;
}

}  // namespace vl
