/*
 * Two area skills choose their roles by tag in CanDeal and then walk the kept targets with
 * ForTargets. 血池 restores the records in Deal and reports it in Show. 吸血成长 has an empty Deal, so
 * its effect happens in Show.
 */
#include "skills/blood/BloodPool.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/blood/BloodKit.h"
#include "skills/framework/RoleLink.h"
#include "skills/income/Upgrade.h"

namespace game::skill {

// ---- 血池 ------------------------------------------------------------------------------------

bool 血池::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const std::string tag = Param(2);
    return KeepTargets([&](Hero& candidate) { return Tagged(candidate, tag); });
}

void 血池::Deal() {
    ForTargets([](Hero& target) {
        // The field is an offset from full, so 0 restores the role completely, whatever its full
        // durability is.
        if (target.data) target.data->durability = 0;
    });
}

void 血池::Show() {
    BaseSkill::Show();
    const Hero* owner = role.Get();
    // The number is the owner's full durability, not what a target regained. If the owner is gone
    // it is 0, and ShowDurability then redraws the bars without a tip.
    const int shown = RoleLink::Exists(owner) && owner->data ? owner->data->int_durability : 0;
    ForTargets([shown](Hero& target) { BloodKit::ShowDurability(target, shown); });
}

// ---- 吸血成长 --------------------------------------------------------------------------------

bool 吸血成长::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const std::string first = Param(2);
    const std::string second = Param(3);
    // Both tags are required; a role with just one of them is dropped.
    return KeepTargets([&](Hero& candidate) { return Tagged(candidate, first) && Tagged(candidate, second); });
}

void 吸血成长::Show() {
    const int steps = ParamInt(1);
    ForTargets([steps](Hero& target) {
        // A target without a controller or without 升级 is passed over, since CanDeal tests tags and
        // not skills.
        if (SkillController* skills = target.skill.Get())
            if (升级* upgrade = skills->Get<升级>()) upgrade->CalcUpgrade(steps);
    });
}

WK_REGISTER_SKILL(血池);
WK_REGISTER_SKILL(吸血成长);

}  // namespace game::skill
