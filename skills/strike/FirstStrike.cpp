/*
 * Keeps a stock of first strikes in intValue; a parameter 1 of 0 or less never lets the skill
 * deal.
 */
#include "skills/strike/FirstStrike.h"

namespace game::skill {

void 先攻基::Init() { ReInit(); }

// Overwrites instead of adding: with parameter 1 at 2, one unused strike becomes 2, not 3.
void 先攻基::ReInit() { intValue = ParamInt(1); }

bool 先攻基::CanDeal() { return BaseSkill::CanDeal() && intValue > 0; }

void 回合先攻::RoundStart() { ReInit(); }

WK_REGISTER_SKILL(先攻基);
WK_REGISTER_SKILL(先攻);
WK_REGISTER_SKILL(回合先攻);

}  // namespace game::skill
