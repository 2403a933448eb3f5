/*
 * Reads the bonus at creation and registers the marker skill.
 */
#include "skills/framework/Gain.h"

namespace game::skill {

void 增益::Init() { intValue = ParamInt(1); }

WK_REGISTER_SKILL(增益);

}  // namespace game::skill
