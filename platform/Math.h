/*
 * Plain values with per-component arithmetic that the rest of the engine copies freely; none of
 * them refers to engine state.
 */
#pragma once
// Small value types shared by the engine: vectors, colours, rectangles.
#include <cmath>
#include <cstdint>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    // Exact, without tolerance: sums that differ only by rounding compare unequal, and a NaN
    // component makes a vector unequal even to itself.
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vec2 can be passed where a Vec3 is expected and lies at z = 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] constexpr Vec2 XY() const { return {x, y}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // `t` is not clamped: between 0 and 10, t = 1.5 gives 15.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Rgb(uint32_t rgb, uint8_t alpha = 255) {
        // Each cast keeps the low 8 bits, so 0x336699 gives 0x33, 0x66 and 0x99, and bits above
        // the lower 24 are ignored.
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
};

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size, screen pixels (y down)
    [[nodiscard]] constexpr bool Contains(Vec2 p) const {
        // Right and bottom edges are excluded, so touching rectangles do not share a point: x =
        // 10, w = 5 covers 10 up to but not including 15. A zero or negative size contains
        // nothing.
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
};

struct SizeI {
    int w = 0, h = 0;
    constexpr bool operator==(const SizeI&) const = default;
};

}  // namespace platform
