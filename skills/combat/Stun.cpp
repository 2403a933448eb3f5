/*
 * Rolls for a stun on the target of a hit, and tells of it later. TryStun sets the cooldown at
 * once and leaves the outcome in _isDeal and _stunned, which Show reads for the name tip and the
 * signal.
 */
#include "skills/combat/Stun.h"

#include "data/records/TagWords.h"
#include "roles/Hero.h"
#include "skills/attack/Attack.h"
#include "skills/combat/CombatKit.h"
#include "skills/combat/CombatSignals.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

void 概率眩晕::Init() {
    PlugDealTarget([this](Hero* target) { TryStun(target); });
    PlugShow();
}

void 概率眩晕::TryStun(Hero* target) {
    _isDeal = false;
    _stunned = {};
    if (!target) return;
    float chance = 0;
    // The hero tag is tested first, so a role with both tags uses parameter 1.
    if (target->HasTag(data::TagWords::Hero)) {
        chance = ParamFloat(1);
    } else if (target->HasTag("boss")) {
        chance = ParamFloat(2);
    } else {
        return;
    }
    // A chance of 0 must stop here, because a draw of exactly 0 would pass the <= test below.
    if (chance <= 0) return;
    if (const BaseSkill* heavy = CombatKit::WallHolds(role.Get(), "重击强化"))
        chance *= CombatKit::MarkerFloat(heavy) + 1;
    _isDeal = Random(0, 1) <= chance;
    if (!_isDeal) return;
    if (攻击* attack = CombatKit::AttackOf(target)) attack->SetCooldown(2);
    _stunned = RoleLink::RefOf(target);
}

void 概率眩晕::Show() {
    Hero* owner = role.Get();
    if (_isDeal && owner && data) CombatKit::NameTip(*owner, data->string_name);
    if (Hero* stunned = _stunned.Get(); _isDeal && RoleLink::Exists(stunned)) CombatSignals::Stunned(*stunned);
    _stunned = {};
}

WK_REGISTER_SKILL(概率眩晕);

}  // namespace game::skill
