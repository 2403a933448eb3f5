/*
 * Stores a rectangle of cells in creation order, so that GetCell can turn a point into an index
 * without a key search.
 */
#include "board/Map.h"

#include <algorithm>

namespace game {

// Clamped first, since a negative size cast to size_t would ask reserve for a huge count.
Map::Map(int sizeX, int sizeY) : _size(std::max(sizeX, 0), std::max(sizeY, 0)) {
    _cells.reserve(static_cast<size_t>(_size.x) * static_cast<size_t>(_size.y));
    for (int y = 0; y < _size.y; ++y)
        for (int x = 0; x < _size.x; ++x) _cells.insert_or_assign(Vector2Int{x, y}, Cell(Vector2Int{x, y}));
}

bool Map::Contains(Vector2Int point) const {
    return point.x >= 0 && point.y >= 0 && point.x < _size.x && point.y < _size.y;
}

const Cell* Map::GetCell(Vector2Int point) const {
    if (!Contains(point)) return nullptr;
    // Row-by-row creation puts (x, y) at index y * sizeX + x.
    const size_t index = static_cast<size_t>(point.y) * static_cast<size_t>(_size.x) + static_cast<size_t>(point.x);
    // With 4 columns, (1, 2) is entry 2 * 4 + 1 = 9.
    return &(_cells.begin() + static_cast<std::ptrdiff_t>(index))->second;
}

}  // namespace game
