#pragma once
// The grid model of the player's board: one Cell per point of a rectangle of
// sizeX columns by sizeY rows, created row by row (y from 0, and within a row x
// from 0). Every walk over the cells follows that order.
#include "board/Cell.h"
#include "data/GridPoint.h"
#include "data/OrderedMap.h"

namespace game {

class Map {
public:
    // Builds the rectangle; a size of 0 or less in either direction gives an empty model.
    Map(int sizeX, int sizeY);

    // (sizeX, sizeY) as built.
    [[nodiscard]] Vector2Int GetMapSize() const { return _size; }
    // Point -> cell, in creation order.
    [[nodiscard]] const data::OrderedMap<Vector2Int, Cell>& GetCells() const { return _cells; }
    // The cell at a point, or null when the point lies outside the rectangle.
    [[nodiscard]] const Cell* GetCell(Vector2Int point) const;
    // Whether a point lies inside the rectangle.
    [[nodiscard]] bool Contains(Vector2Int point) const;

private:
    Vector2Int _size;
    data::OrderedMap<Vector2Int, Cell> _cells;
};

}  // namespace game
