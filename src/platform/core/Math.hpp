/*
 * Small value types for vectors, colours and 2D transforms, with the arithmetic that joins them.
 * Everything works on copies except the inverse, which writes through a reference and reports
 * whether it could. Transforms are built from translation, rotation and scale, chained with the
 * inner one applied first, then applied to points.
 */
#pragma once
#include <cmath>

namespace vl {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
// t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance past b.
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Moves from `from` toward `to` by at most `maxStep`, never past it.
inline Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float len = d.Length();
    // The zero test matters when maxStep is negative, where the division below would otherwise be
    // by zero. From (0, 0) to (3, 4) with maxStep 2, len is 5 and the result is (1.2, 1.6).
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}

// A 2D affine transform: the linear part in (a, b, c, d), column-major, then the offset.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A.Then(B).Apply(p) equals A.Apply(B.Apply(p)). With A moving by (10, 0) and B doubling, (1,
    // 0) goes to (12, 0); the other order would give (22, 0).
    Affine2 Then(const Affine2& inner) const {  // this ∘ inner
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // `out` must be another object than this one, since its fields are written while a, b, c and d
    // are still being read. It is left untouched when false is returned.
    bool Invert(Affine2& out) const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.0f / det;
        out.a = d * inv;
        out.b = -b * inv;
        out.c = -c * inv;
        out.d = a * inv;
        // The inverse must undo the offset first, so its own offset is the old one put through the
        // inverted linear part and negated. The new out.a to out.d must therefore be set by now.
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
    // Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), the point (1, 0)
    // ends up at about t + (0, 2).
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s) {
        float rad = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

}  // namespace vl
