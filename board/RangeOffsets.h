#pragma once
// Ranges on the board, read from the catalog's range offsets (DataMgr::directions).
//
// A point q is within range r of point p when q = p + one of the offsets of r.
// There is no distance formula: every range test of the game goes through
// these offsets. Ranges above 8 use the offsets of 8.
#include <vector>

#include "data/GridPoint.h"

namespace game {

class RangeOffsets {
public:
    // The largest range the offsets table serves; larger ranges are capped to it.
    static constexpr int MaxRange = 8;

    // The offsets within a range (capped at 8), in table order. A range the catalog
    // lacks, such as a negative one, has no offsets. Valid until the catalog is filled again.
    [[nodiscard]] static const std::vector<Vector2Int>& GetDirections(int range);
    // Whether `to` is `from` plus one of the offsets of `range`. With no offsets
    // (a negative range) nothing is within range; callers for which a negative
    // range means "anywhere" test for that themselves.
    [[nodiscard]] static bool IsWithinRange(Vector2Int from, Vector2Int to, int range);
};

}  // namespace game
