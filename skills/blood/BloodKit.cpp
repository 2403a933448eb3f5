/*
 * Gives the blood skills one way to compare strength, heal, show numbers and swap a role. The
 * record changes in Heal, while ShowDurability and ShowAttack only display, so a skill calls the
 * first from its Deal and the others from its Show. Convert looks up the new role's row and hands
 * the swap itself to TransformSkill.
 */
#include "skills/blood/BloodKit.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/views/DpBar.h"
#include "roles/views/RoleViews.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"
#include "skills/income/RoleSwap.h"
#include "skills/marker/Markers.h"

namespace game::skill::BloodKit {

int UnbuffedAttack(const Hero& hero) { return hero.data ? hero.data->GetAttackNoBuff() : 0; }

float Strength(const Hero& hero) {
    float d = static_cast<float>(UnbuffedAttack(hero));
    if (const SkillController* skills = hero.skill.Get())
        if (const 专业猎手* hunter = skills->Get<专业猎手>()) d *= hunter->ParamFloat(1);
    return d;
}

bool IsVampire(const Hero& hero) { return hero.HasTag(VampireTag); }

void Heal(Hero& hero, int k) {
    // Durability is stored as an offset from full: 0 is full and wear is negative. A role at -3
    // healed by 5 would reach 2 and is held at 0.
    if (hero.data) hero.data->durability = std::min(hero.data->durability + k, 0);
}

void ShowDurability(Hero& hero, int n) {
    // With n at 0 the tip is left out and just the bar is redrawn, which callers use after
    // changing the full value.
    if (n != 0) RoleLink::AddTip(hero, n, TipType::Durable, 0);
    if (!RoleViews::Attach(hero)) return;
    if (DpBar* bar = hero.dpBar.Get()) bar->ShowBar();
}

void ShowAttack(Hero& hero, int n) {
    if (n != 0) RoleLink::AddTip(hero, n, TipType::Attack, 0);
    CombatKit::Badge(hero);
}

Hero* Convert(const BaseSkill& by, Hero& target, const std::string& roleId) {
    const data::RoleRecord next = BaseSkill::GetRoleData(roleId, &target, -1);
    // An unknown id ends here, before the swap, so the target stays on its cell untouched.
    if (!next) return nullptr;
    const std::string name = by.data ? by.data->string_name : std::string();
    return TransformSkill::SwapAndShow(&target, next, target.camp, name);
}

}  // namespace game::skill::BloodKit
