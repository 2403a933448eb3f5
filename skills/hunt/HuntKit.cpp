/*
 * Shared helpers for hunting skills: a hunter's strength, healing of durability, and permanent
 * gains with their tips.
 */
#include "skills/hunt/HuntKit.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/economy/AreaSkill.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillController.h"
#include "skills/marker/Markers.h"

namespace game::skill::HuntKit {

// Unbuffed attack, multiplied by parameter 1 of a usable 专业猎手: attack 10 with 1.5 gives 15.
float HunterStrength(const Hero& hunter) {
    if (!hunter.data) return 0;
    float strength = static_cast<float>(hunter.data->GetAttackNoBuff());
    if (const SkillController* skills = hunter.skill.Get())
        if (const 专业猎手* pro = skills->Get<专业猎手>()) strength *= pro->ParamFloat(1);
    return strength;
}

void HealDurability(Hero& hero, int k) {
    // Wear is a negative number and 0 is full: -3 healed by 2 becomes -1, healed by 5 stops at 0.
    if (hero.data) hero.data->durability = std::min(hero.data->durability + k, 0);
}

void ShowHeal(Hero& hero, int k) { AreaSkill::ShowWear(hero, -k); }

void Gain(BaseSkill& skill, int value, TipType kind) {
    SkillController* own = skill.Controller();
    if (!own || value == 0) return;
    if (kind == TipType::Coin) own->AddCoin(value);
    else own->AddAttack(value);
}

void ShowGain(BaseSkill& skill, int value, TipType kind) {
    if (SkillController* own = skill.Controller(); own && value > 0) own->AddShow(value, kind);
}

}  // namespace game::skill::HuntKit
