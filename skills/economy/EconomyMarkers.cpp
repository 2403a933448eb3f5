/*
 * Registers the economy's marker skills; this unit holds no behaviour of its own.
 */
#include "skills/economy/EconomyMarkers.h"

namespace game::skill {

WK_REGISTER_SKILL(加固);
WK_REGISTER_SKILL(精品);
WK_REGISTER_SKILL(教育强化);
WK_REGISTER_SKILL(冒险强化);
WK_REGISTER_SKILL(强征);
WK_REGISTER_SKILL(麻木);
WK_REGISTER_SKILL(高效开采);
WK_REGISTER_SKILL(狩猎训练);

}  // namespace game::skill
