#pragma once
// The player's usable board per board level, read from the catalog's board
// shapes (DataMgr::maps). Level 5 is the whole board: the outline of the cells
// still locked and the full shape of the enemy board.
#include <vector>

#include "data/GridPoint.h"

namespace game {

class BoardShapes {
public:
    // The level whose shape is the whole board.
    static constexpr int WholeBoardLevel = 5;

    // The cells of a board level, nearest first; null when the catalog has no such level.
    // Valid until the catalog is filled again.
    [[nodiscard]] static const std::vector<Vector2Int>* GetCells(int level);
    // Whether a point belongs to the board of a level (false for a level the catalog lacks).
    [[nodiscard]] static bool Contains(int level, Vector2Int point);
    // Number of cells of a level: the most roles that fit on it (0 for a level the catalog lacks).
    [[nodiscard]] static int GetCellCount(int level);
};

}  // namespace game
