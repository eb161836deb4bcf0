#pragma once
// Points and rectangles of the interface, in floats.
//
// Layout space has y pointing up: a rectangle's (x, y) is its lower-left
// corner, and (0, 0) is the lower-left corner of the canvas. Pixels, where a
// backend needs them, have y pointing down from the top-left corner.

#include <algorithm>

namespace engine {

struct Vector2 {
    float x = 0.0F;
    float y = 0.0F;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) noexcept { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) noexcept { return {a.x - b.x, a.y - b.y}; }
    // Component-wise.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) noexcept { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) noexcept { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) noexcept = default;

    constexpr float operator[](int axis) const noexcept { return axis == 0 ? x : y; }
    constexpr float& operator[](int axis) noexcept { return axis == 0 ? x : y; }
};

// The two axes, as indices into a Vector2.
enum class LayoutAxis : int { HORIZONTAL = 0, VERTICAL = 1 };

struct Rect {
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
    float height = 0.0F;

    constexpr float XMax() const noexcept { return x + width; }
    constexpr float YMax() const noexcept { return y + height; }
    constexpr Vector2 Min() const noexcept { return {x, y}; }
    constexpr Vector2 Size() const noexcept { return {width, height}; }
    constexpr Vector2 Center() const noexcept { return {x + width / 2, y + height / 2}; }
    // Lower edges inclusive, upper edges exclusive, so rectangles that share
    // an edge never both hold a point on it.
    constexpr bool Contains(Vector2 p) const noexcept { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    // The common part; empty (zero size) when there is none.
    constexpr Rect Intersect(const Rect& other) const noexcept {
        const float left = std::max(x, other.x);
        const float bottom = std::max(y, other.y);
        const float right = std::max(left, std::min(XMax(), other.XMax()));
        const float top = std::max(bottom, std::min(YMax(), other.YMax()));
        return {left, bottom, right - left, top - bottom};
    }
    friend constexpr bool operator==(const Rect& a, const Rect& b) noexcept = default;
};

}  // namespace engine
