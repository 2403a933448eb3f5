/*
 * Hooks into the owner's attack to change its damage or its choice of target. 荣耀 replaces the
 * damage function and remembers in _isDeal whether the latest computation was boosted, which its
 * show action reads; 勇者宿命 replaces the target choice with a search over the candidates.
 */
#include "skills/combat/Glory.h"

#include "roles/Hero.h"
#include "skills/attack/Attack.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- 荣耀 -------------------------------------------------------------------------------------

void 荣耀::Init() {
    PlugDamage([this](Hero* target) { return GetDamage(target); });
    PlugShow();
}

int 荣耀::GetDamage(Hero* target) {
    // Reset before the early return, so a failed computation cannot leave an old boost to be
    // shown.
    _isDeal = false;
    攻击* attack = OwnerAttack();
    const Hero* owner = role.Get();
    if (!attack || !owner || !owner->data) return 0;
    float damage = static_cast<float>(attack->GetDamageAttack(target));
    // Equal attack earns no boost. With attack damage 10, parameter 0.5 and a stronger target, the
    // result is 15.
    if (target && target->data && owner->data->GetAttack() < target->data->GetAttack()) {
        _isDeal = true;
        damage *= ParamFloat(1) + 1;
    }
    return CombatKit::Truncate(damage);
}

void 荣耀::Show() {
    Hero* owner = role.Get();
    if (_isDeal && RoleLink::Exists(owner) && data) CombatKit::NameTip(*owner, data->string_name);
}

// ---- 勇者宿命 ----------------------------------------------------------------------------------

void 勇者宿命::Init() {
    PlugTarget([this] { return GetTarget(); });
}

Hero* 勇者宿命::GetTarget() {
    Hero* best = nullptr;
    for (const auto& ref : GetTargets()) {
        Hero* h = ref.Get();
        // Candidates that are gone or have no data are passed over, so best always has data to
        // compare.
        if (!RoleLink::Exists(h) || !h->data) continue;
        if (!best || h->data->GetAttackAndHealth() > best->data->GetAttackAndHealth()) best = h;
    }
    return best;
}

WK_REGISTER_SKILL(荣耀);
WK_REGISTER_SKILL(勇者宿命);

}  // namespace game::skill
