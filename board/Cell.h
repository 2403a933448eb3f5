#pragma once
// A cell of the player's board model: a grid point fixed at construction.
#include "data/GridPoint.h"

namespace game {

class Cell {
public:
    explicit constexpr Cell(Vector2Int point) : _point(point) {}

    // The cell's grid point.
    [[nodiscard]] constexpr Vector2Int Point() const { return _point; }

private:
    Vector2Int _point;
};

}  // namespace game
