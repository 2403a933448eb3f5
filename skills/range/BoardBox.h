#pragma once
// The bounding box of a board level's cells, which the corner and edge range
// artifacts and the corner granter are built on.
#include <vector>

#include "data/Camp.h"
#include "data/GridPoint.h"

namespace game::skill {

struct BoardBox {
    // Minima start from 10, maxima from 0, as the board is laid out.
    int minX = 10, minY = 10, maxX = 0, maxY = 0;

    // The box of the cells of board level `level` (DataMgr::maps); an unknown level keeps the start values.
    [[nodiscard]] static BoardBox OfLevel(int level);
    // The box of the board that camp `camp` has now (the run's board level of that side).
    [[nodiscard]] static BoardBox OfCamp(Camp camp);
    // (min x, min y), (max x, min y), (min x, max y), (max x, max y).
    [[nodiscard]] std::vector<Vector2Int> Corners() const;
    // The rows min y and max y column by column, then the columns min x and max x row by row, no repeats.
    [[nodiscard]] std::vector<Vector2Int> Border() const;
};

}  // namespace game::skill
