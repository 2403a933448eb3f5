/*
 * Turns a range test into a search of the offset list for the difference between two points.
 */
#include "board/RangeOffsets.h"

#include <algorithm>
#include <cstdint>

#include "data/DataMgr.h"

namespace game {

const std::vector<Vector2Int>& RangeOffsets::GetDirections(int range) {
    static const std::vector<Vector2Int> none;
    // Capped from above only; a negative range goes to the lookup as it is.
    const auto* offsets = data::DataMgr::directions.Get(std::min(range, MaxRange));
    return offsets ? *offsets : none;
}

bool RangeOffsets::IsWithinRange(Vector2Int from, Vector2Int to, int range) {
    // The difference in 64 bits: no overflow whatever points a caller passes.
    const int64_t dx = int64_t(to.x) - from.x;
    const int64_t dy = int64_t(to.y) - from.y;
    const auto& offsets = GetDirections(range);
    // From (2, 3) to (4, 2) the list must hold (2, -1).
    return std::any_of(offsets.begin(), offsets.end(), [&](Vector2Int o) { return o.x == dx && o.y == dy; });
}

}  // namespace game
