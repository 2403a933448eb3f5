/*
 * Scales a blow by 1 plus the bonus of the concrete skill: a bonus of 0.5 turns 10 damage into 15.
 */
#include "skills/artifact/Critical.h"

#include "skills/framework/RoleLink.h"

namespace game::skill {

bool CriticalHit::CanDeal() {
    const Hero* owner = role.Get();
    return BaseSkill::CanDeal() && RoleLink::AttackOf(*owner) > 0;
}

void CriticalHit::Deal(float& value) { value *= 1.0f + Bonus(); }

bool 概率暴击::CanDeal() { return CriticalHit::CanDeal() && Random(0, 1) <= ParamFloat(1); }

WK_REGISTER_SKILL(概率暴击);
WK_REGISTER_SKILL(角落暴击);

}  // namespace game::skill
