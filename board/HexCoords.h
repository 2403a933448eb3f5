#pragma once
// Where each cell of the player's board is drawn, and with which look.
//
// Cells are one unit apart and the rectangle is centred on the board object's
// origin; the on-screen size comes from the board object's scale.
#include "data/GridPoint.h"
#include "platform/Math.h"

namespace game {

class HexCoords {
public:
    // The local position of a cell inside the board object, for a board of mapSize
    // (columns, rows): (x - (columns - 1) / 2, y - (rows - 1) / 2, 0).
    [[nodiscard]] static platform::Vec3 GetHexVisualCoords(Vector2Int point, Vector2Int mapSize);
    // The checkerboard: true when x and y are both even or both odd (the cell takes
    // the template's "select" sprite), false for the cells that keep the template's own.
    [[nodiscard]] static constexpr bool IsSelectCell(Vector2Int point) { return ((point.x ^ point.y) & 1) == 0; }
};

}  // namespace game
