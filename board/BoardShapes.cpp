/*
 * Answers questions about a board level by looking it up in the catalog on each call, so a
 * refilled catalog takes effect without any reset here.
 */
#include "board/BoardShapes.h"

#include <algorithm>

#include "data/DataMgr.h"

namespace game {

const std::vector<Vector2Int>* BoardShapes::GetCells(int level) { return data::DataMgr::maps.Get(level); }

bool BoardShapes::Contains(int level, Vector2Int point) {
    const auto* cells = GetCells(level);
    return cells && std::find(cells->begin(), cells->end(), point) != cells->end();
}

int BoardShapes::GetCellCount(int level) {
    const auto* cells = GetCells(level);
    return cells ? static_cast<int>(cells->size()) : 0;
}

}  // namespace game
