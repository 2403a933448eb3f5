/*
 * Registers three skill classes that define no behaviour of their own.
 */
#include "skills/artifact/Markers.h"

namespace game::skill {

WK_REGISTER_SKILL(商店刷新);
WK_REGISTER_SKILL(神器刷新);
WK_REGISTER_SKILL(冒险禁令);

}  // namespace game::skill
