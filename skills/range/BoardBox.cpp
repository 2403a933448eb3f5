/*
 * Reduces a level's cells to a min/max rectangle and derives corner and border points from it,
 * without checking that those points are board cells.
 */
#include "skills/range/BoardBox.h"

#include <algorithm>

#include "data/DataMgr.h"
#include "data/run/RunModel.h"

namespace game::skill {

BoardBox BoardBox::OfLevel(int level) {
    BoardBox box;
    // For an unknown or empty level the minima stay above the maxima, so Border returns nothing
    // while Corners still returns four points.
    if (const auto* cells = data::DataMgr::maps.Get(level))
        for (const Vector2Int& c : *cells) {
            box.minX = std::min(box.minX, c.x);
            box.minY = std::min(box.minY, c.y);
            box.maxX = std::max(box.maxX, c.x);
            box.maxY = std::max(box.maxY, c.y);
        }
    return box;
}

BoardBox BoardBox::OfCamp(Camp camp) { return OfLevel(data::RunModel::CurrentLevel(camp)); }

std::vector<Vector2Int> BoardBox::Corners() const {
    return {{minX, minY}, {maxX, minY}, {minX, maxY}, {maxX, maxY}};
}

std::vector<Vector2Int> BoardBox::Border() const {
    std::vector<Vector2Int> out;
    auto add = [&out](Vector2Int c) {
        // Corners come up in both loops, so a 3 by 3 box makes 12 calls but yields 8 points.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    for (int x = minX; x <= maxX; ++x) {
        add({x, minY});
        add({x, maxY});
    }
    for (int y = minY; y <= maxY; ++y) {
        add({minX, y});
        add({maxX, y});
    }
    return out;
}

}  // namespace game::skill
