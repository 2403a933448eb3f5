/*
 * Lowers the attack buff of the whole opposing side and shows the loss. Deal stores the amount and
 * the roles in intValue and targets, and Show reads both, so it must follow Deal.
 */
#include "skills/combat/Intimidation.h"

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

void 威压::Deal() {
    intValue = ParamInt(1);
    const RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return;
    targets = role->camp == Camp::Blue ? mgr->reds : mgr->blues;
    for (const auto& ref : targets)
        if (Hero* h = ref.Get(); RoleLink::Exists(h) && h->data) h->data->attackBuff -= intValue;
}

void 威压::Show() {
    BaseSkill::Show();
    for (const auto& ref : targets) {
        Hero* h = ref.Get();
        // Checked again, since a role may have gone between Deal and Show.
        if (!RoleLink::Exists(h)) continue;
        CombatKit::NumberTip(*h, -intValue, TipType::Attack);
        CombatKit::Badge(*h);
    }
}

WK_REGISTER_SKILL(威压);

}  // namespace game::skill
