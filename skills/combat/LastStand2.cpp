/*
 * Turns the wall's loss into a number of first strikes, set in ReInit and kept in intValue.
 */
#include "skills/combat/LastStand2.h"

#include "roles/Hero.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

void 背水一战2::ReInit() {
    const Hero* owner = role.Get();
    if (!owner || owner->camp != Camp::Blue) return;
    const Hero* wall = RoleLink::PlayerWall();
    if (!wall || !wall->data) return;
    const int chunk = CombatKit::Truncate(ParamFloat(1) * static_cast<float>(wall->data->GetAttackNoBuff()));
    // The attack field is negative after losses: -25 with a chunk of 10 gives 2 strikes. A chunk
    // truncated to 0 would divide by zero, so it gives none.
    intValue = chunk == 0 ? 0 : -wall->data->attack / chunk;
}

bool 背水一战2::CanDeal() {
    const Hero* owner = role.Get();
    return owner && owner->camp == Camp::Blue && 先攻基::CanDeal();
}

WK_REGISTER_SKILL(背水一战2);

}  // namespace game::skill
