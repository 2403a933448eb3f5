/*
 * Raises the owner's attack buff around its shots and sets cooldowns on attack skills. Init plugs
 * actions into the owner's attack, while CanDeal, Deal and Show handle the skill's own trigger.
 * Where a gain is computed in Deal, it stays in intValue for Show. A stun is applied when the
 * target is dealt with and announced later by the show action, with _stunned carrying the target
 * between the two.
 */
#include "skills/combat/Charge.h"

#include "roles/Hero.h"
#include "skills/attack/Attack.h"
#include "skills/combat/CombatKit.h"
#include "skills/combat/CombatSignals.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

namespace charge_detail {

// The owner's attack skill could fire now.
bool AttackReady(const AttackPlug& skill, 攻击* attack) {
    return attack && CombatKit::Alive(skill.role.Get()) && attack->CanDeal();
}

}  // namespace charge_detail

// ---- 冲锋 -------------------------------------------------------------------------------------

void 冲锋::Init() {
    PlugDealTarget([this](Hero* target) { Stun(target); });
    PlugShow([this] { ShowStun(); });
}

void 冲锋::ReInit() { _isFirst = true; }

bool 冲锋::CanDeal() { return BaseSkill::CanDeal() && _isFirst; }

void 冲锋::Deal() {
    // Spent as soon as it is used, so CanDeal refuses until ReInit arms it again.
    _isFirst = false;
    Hero* owner = role.Get();
    const int before = owner->data->GetAttack();
    // Both products are truncated in turn: attack 10 with parameter 0.5 gives 15, and a wall
    // marker of 0.5 makes 22.5, cut to 22. The gain is then 12.
    int boosted = CombatKit::Truncate((ParamFloat(1) + 1) * static_cast<float>(before));
    if (const BaseSkill* more = CombatKit::WallHolds(owner, "冲锋强化"))
        boosted = CombatKit::Truncate((CombatKit::MarkerFloat(more) + 1) * static_cast<float>(boosted));
    // Only the difference goes into the buff, since the attack it was computed from already
    // counts.
    intValue = boosted - before;
    owner->data->attackBuff += intValue;
}

void 冲锋::Show() { CombatKit::ShowGain(*this, intValue); }

void 冲锋::Stun(Hero* target) {
    const BaseSkill* stun = CombatKit::Holds(role.Get(), "冲锋眩晕");
    if (!stun || !target) return;
    if (攻击* attack = CombatKit::AttackOf(target)) {
        attack->SetCooldown(CombatKit::MarkerInt(stun) + 1);
        // Set only when the target has an attack skill to delay, so a role without one is never
        // announced as stunned. Holds one target: a further stun before the show replaces it.
        _stunned = RoleLink::RefOf(target);
    }
}

void 冲锋::ShowStun() {
    Hero* owner = role.Get();
    if (owner && CombatKit::Holds(owner, "冲锋眩晕") && data) CombatKit::NameTip(*owner, data->string_name);
    if (Hero* stunned = _stunned.Get(); RoleLink::Exists(stunned)) CombatSignals::Stunned(*stunned);
    // Dropped after the show, so a later shot without a stun does not announce this one again.
    _stunned = {};
}

// ---- 准备 -------------------------------------------------------------------------------------

void 准备::Init() {
    PlugDeal([this] {
        // Sets the cooldown directly instead of through CombatKit::Reload, so 快速装填 does not
        // shorten this one. A parameter of 2 sets 3.
        if (攻击* attack = OwnerAttack()) attack->SetCooldown(ParamInt(2) + 1);
    });
}

bool 准备::CanDeal() { return charge_detail::AttackReady(*this, OwnerAttack()); }

void 准备::Deal() {
    Hero* owner = role.Get();
    intValue = CombatKit::Truncate(ParamFloat(1) * static_cast<float>(owner->data->GetAttack()));
    owner->data->attackBuff += intValue;
}

void 准备::Show() { CombatKit::ShowGain(*this, intValue); }

// ---- 弩箭 -------------------------------------------------------------------------------------

void 弩箭::Init() {
    // Read once here, because both AfterShot and Show use it and this skill has no Deal to compute
    // it.
    intValue = ParamInt(1);
    PlugDeal([this] { AfterShot(); });
}

bool 弩箭::CanDeal() { return charge_detail::AttackReady(*this, OwnerAttack()); }

void 弩箭::AfterShot() {
    Hero* owner = role.Get();
    // The owner may have died by the time its shot is dealt; it then gets neither gain nor reload.
    if (!CombatKit::Alive(owner)) return;
    owner->data->attackBuff += intValue;
    CombatKit::Reload(*this, ParamInt(2));
}

void 弩箭::Show() {
    CombatKit::ShowGain(*this, intValue);
    Hero* owner = role.Get();
    if (const BaseSkill* quick = CombatKit::Holds(owner, "快速装填"); quick && owner)
        CombatKit::MarkerNameTip(*owner, *quick);
}

WK_REGISTER_SKILL(冲锋);
WK_REGISTER_SKILL(准备);
WK_REGISTER_SKILL(弩箭);

}  // namespace game::skill
