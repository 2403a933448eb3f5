/*
 * Registers the six allowance skills; their behaviour comes from the shared base class.
 */
#include "skills/artifact/Allowances.h"

namespace game::skill {

WK_REGISTER_SKILL(免费刷新);
WK_REGISTER_SKILL(免费购买);
WK_REGISTER_SKILL(免费移除);
WK_REGISTER_SKILL(免费神器);
WK_REGISTER_SKILL(更多神器);
WK_REGISTER_SKILL(命运卡牌);

}  // namespace game::skill
