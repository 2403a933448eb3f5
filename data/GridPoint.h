#pragma once
// A cell of the board or an offset between cells: x is the column, y the row.
//
// Compared by value and usable as a key of ordered and hashed containers.
// The board shapes and range offsets of the tables are lists of these.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace game {

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2Int&) const = default;
    // Ordered by column, then row.
    constexpr auto operator<=>(const Vector2Int&) const = default;
};

}  // namespace game

template <>
struct std::hash<game::Vector2Int> {
    size_t operator()(const game::Vector2Int& p) const noexcept {
        const uint64_t packed = (uint64_t(uint32_t(p.x)) << 32) | uint32_t(p.y);
        return std::hash<uint64_t>{}(packed);
    }
};
