#pragma once
// 范围 (range): a range artifact held by a wall. It covers a fixed set of
// board cells; every ranged skill of a role of the wall's side standing on one
// of them reaches parameter 1 cells further. Only the last range artifact in
// the wall's list counts (SkillController::GetRange). The kinds of artifact
// (centre, middle, full board, corners, edges) are subclasses that fix their
// cells in Init; this base covers no cell.
#include <vector>

#include "data/GridPoint.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 范围 : public BaseSkill {
    WK_SKILL(范围)

public:
    // The board cells that the bonus covers, fixed at creation.
    std::vector<Vector2Int> cells;

    // intValue = parameter 1 (the bonus). Subclasses call this, then fill `cells`.
    void Init() override;
    using BaseSkill::GetRange;
    // The bonus for a role standing on `cell`: intValue when the cell is covered, else 0.
    [[nodiscard]] int GetRange(Vector2Int cell) const;
};

}  // namespace game::skill
