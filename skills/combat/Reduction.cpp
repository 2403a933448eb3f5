/*
 * Changes incoming damage in place through DealDamage, whose result tells whether the skill acted.
 * Some skills reduce the blow but leave at least 1, others cancel it entirely, and 格挡 pays for
 * that with durability.
 */
#include "skills/combat/Reduction.h"

#include <algorithm>

#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "roles/views/DpBar.h"
#include "roles/views/RoleViews.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

void DamageReduction::Show() {
    Hero* owner = role.Get();
    if (RoleLink::Exists(owner) && data) CombatKit::NameTip(*owner, data->string_name);
}

bool 减伤::DealDamage(int& damage, Hero*) {
    // The parameter is added as a share, so a reduction is negative: -0.25 on damage 10 gives
    // -2.5, cut to -2, leaving 8.
    damage = std::max(1, damage + CombatKit::Truncate(ParamFloat(1) * static_cast<float>(damage)));
    return true;
}

bool 减伤2::DealDamage(int& damage, Hero*) {
    // Damage 3 with parameter 5 would be -2, so the floor makes it 1.
    damage = std::max(1, damage - ParamInt(1));
    return true;
}

bool 减伤3::DealDamage(int& damage, Hero*) {
    // The parameter is the chance to cancel the blow: at 0.3, a roll below 0.3 does so.
    if (static_cast<float>(GameRandom::Value()) >= ParamFloat(1)) return false;
    damage = 0;
    return true;
}

// ---- 格挡 -------------------------------------------------------------------------------------

void 格挡::Init() { intValue = ParamInt(1); }

bool 格挡::CanDeal() {
    const Hero* owner = role.Get();
    return BaseSkill::CanDeal() && owner->data && owner->data->GetDurability() > 0;
}

bool 格挡::DealDamage(int& damage, Hero*) {
    // A blow without damage is left alone, so it costs no durability.
    if (damage <= 0) return false;
    damage = 0;
    // Attached before the bar is looked up, because the durability is dropped through that bar.
    RoleViews::Attach(*role.Get());
    if (DpBar* bar = role->dpBar.Get()) bar->DropHp(intValue);
    return true;
}

void 格挡::Show() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    if (data) CombatKit::NameTip(*owner, data->string_name);
    CombatKit::NumberTip(*owner, -intValue, TipType::Durable);
    if (DpBar* bar = owner->dpBar.Get()) bar->ShowBar();
}

WK_REGISTER_SKILL(减伤);
WK_REGISTER_SKILL(减伤2);
WK_REGISTER_SKILL(减伤3);
WK_REGISTER_SKILL(格挡);

}  // namespace game::skill
