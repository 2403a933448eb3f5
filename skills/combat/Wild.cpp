/*
 * Raises the owner's attack buff by a random draw or by a count of nearby roles. The path is Arm,
 * CanDeal, Deal, Show, with can as the gate between them and intValue carrying the gain to the
 * display; AttackStart closes the gate again.
 */
#include "skills/combat/Wild.h"

#include "data/records/TagWords.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- 野性 -------------------------------------------------------------------------------------

void 野性::AttackStart() { can = false; }

bool 野性::CanDeal() { return BaseSkill::CanDeal() && can; }

void 野性::AddGain(int gain) {
    Hero* owner = role.Get();
    const int unbuffed = owner->data->GetAttackNoBuff();
    // For a neutral owner with 5 unbuffed attack, a gain of 3 adds 3 - 5 = -2 to the buff,
    // bringing 5 down to 3. Another owner simply gets +3.
    owner->data->attackBuff += gain - (owner->HasTag(data::TagWords::Neutral) ? unbuffed : 0);
}

void 野性::Deal() {
    const int a = role->data->GetAttackNoBuff();
    // The upper bound is excluded, hence a + 1: an attack of 5 draws 0 to 5. A negative attack
    // would give an empty range, so it yields 0.
    const int b = a >= 0 ? GameRandom::Range(0, a + 1) : 0;
    intValue = b;
    can = b > 0;
    AddGain(b);
}

void 野性::Show() {
    if (can) CombatKit::ShowGain(*this, intValue);
}

// ---- 狼群 -------------------------------------------------------------------------------------

bool 狼群::CanDeal() {
    if (!野性::CanDeal()) return false;
    const RoleMgr* mgr = RoleMgr::GetMe();
    const std::string tag = Param(2);
    int n = 0;
    if (mgr)
        for (const auto& ref : mgr->GetRolesByRange(role.Get(), GetRange()))
            if (RoleLink::Exists(ref) && ref->HasTag(tag)) ++n;
    if (n == 0) return false;
    // Three tagged roles with parameter 1 at 2 give a gain of 6. Deal relies on this value, so
    // CanDeal must have run first.
    intValue = n * ParamInt(1);
    return true;
}

void 狼群::Deal() { AddGain(intValue); }

void 狼群::Show() {
    野性::Show();
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    CombatKit::NumberTip(*owner, intValue, TipType::Attack);
    CombatKit::Badge(*owner);
}

WK_REGISTER_SKILL(野性);
WK_REGISTER_SKILL(狼群);

}  // namespace game::skill
