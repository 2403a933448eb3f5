/*
 * Computes an attack bonus when the skill is triggered and adds it to the owner's buff for the
 * round. CanDeal runs the subclass's Compute, which leaves the amount in intValue; Deal then adds
 * that amount and Show displays it, so CanDeal must come first and nothing may change intValue in
 * between. Compute works either from a count of matching roles in range or from a share of the
 * owner's attack.
 */
#include "skills/combat/Bonuses.h"

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

bool RoundBonus::CanDeal() {
    // Cleared before the checks, so a refusal leaves no amount from an earlier trigger.
    intValue = 0;
    return BaseSkill::CanDeal() && role->data && Compute();
}

void RoundBonus::Deal() { role->data->attackBuff += intValue; }

void RoundBonus::Show() { CombatKit::ShowGain(*this, intValue); }

template <class Match>
int RoundBonus::CountInRange(Match match) {
    const RoleMgr* mgr = RoleMgr::GetMe();
    targets = mgr ? mgr->GetRolesByRange(role.Get(), GetRange()) : std::vector<platform::Ref<Hero>>{};
    int n = 0;
    for (const auto& ref : targets)
        if (const Hero* h = ref.Get(); RoleLink::Exists(h) && h->data && match(*h)) ++n;
    return n;
}

float RoundBonus::WallShareLeft() {
    const Hero* wall = RoleLink::PlayerWall();
    // The maximum is a divisor, so zero is caught here. The fallback of 1 gives 血战 the owner's
    // full attack and keeps 背水一战 from firing.
    if (!wall || !wall->data || wall->data->GetMaxAttack() <= 0) return 1;
    return static_cast<float>(wall->data->GetAttack()) / static_cast<float>(wall->data->GetMaxAttack());
}

bool 列阵::Compute() {
    const std::string name = Param(1);
    intValue = ParamInt(2) * CountInRange([&](const Hero& h) { return h.data->string_name == name; });
    return intValue > 0;
}

bool 强壮::Compute() {
    intValue = CombatKit::Truncate(ParamFloat(1) * static_cast<float>(role->data->GetAttack()));
    return intValue > 0;
}

bool 抱团::Compute() {
    const std::string a = Param(2), b = Param(3);
    intValue = ParamInt(1) * CountInRange([&](const Hero& h) { return h.HasTag(a) && h.HasTag(b); });
    return intValue > 0;
}

bool 背水一战::Compute() {
    if (role->camp != Camp::Blue) return false;
    // With the wall at 30 of 40 and an owner's attack of 10, the lost share is 0.25 and 2.5 is cut
    // to 2.
    intValue = CombatKit::Truncate((1 - WallShareLeft()) * static_cast<float>(role->data->GetAttack()));
    return intValue > 0;
}

bool 血战::Compute() {
    if (role->camp != Camp::Blue) return false;
    intValue = CombatKit::Truncate(WallShareLeft() * static_cast<float>(role->data->GetAttack()));
    return intValue > 0;
}

bool 魔法阵::Compute() {
    const std::string name = Param(2);
    const int n = CountInRange([&](const Hero& h) { return h.data->string_name == name; });
    intValue = n * ParamInt(1);
    return n > 0;
}

WK_REGISTER_SKILL(列阵);
WK_REGISTER_SKILL(强壮);
WK_REGISTER_SKILL(抱团);
WK_REGISTER_SKILL(背水一战);
WK_REGISTER_SKILL(血战);
WK_REGISTER_SKILL(魔法阵);

}  // namespace game::skill
