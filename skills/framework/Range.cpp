/*
 * Looks a cell up in the artifact's list; an empty list always gives 0.
 */
#include "skills/framework/Range.h"

#include <algorithm>

namespace game::skill {

void 范围::Init() { intValue = ParamInt(1); }

int 范围::GetRange(Vector2Int cell) const {
    return std::find(cells.begin(), cells.end(), cell) != cells.end() ? intValue : 0;
}

WK_REGISTER_SKILL(范围);

}  // namespace game::skill
