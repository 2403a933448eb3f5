/*
 * Restores worn durability to tagged roles, with CanDeal choosing the patients that Deal heals and
 * Show displays.
 */
#include "skills/hunt/Healing.h"

#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/hunt/HuntKit.h"

namespace game::skill {

bool 治疗::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    targets = InRange();
    // The owner joins before the filter runs, so it must pass the same tag test as the others.
    targets.push_back(RoleLink::RefOf(role.Get()));
    std::erase_if(targets, [this](const platform::Ref<Hero>& ref) {
        const Hero* patient = ref.Get();
        return !patient || !Tagged(*patient, Param(2));
    });
    return !targets.empty();
}

void 治疗::Deal() {
    intValue = ParamInt(1);
    ForTargets([this](Hero& patient) { HuntKit::HealDurability(patient, intValue); });
}

void 治疗::Show() {
    BaseSkill::Show();
    ForTargets([this](Hero& patient) { HuntKit::ShowHeal(patient, intValue); });
}

WK_REGISTER_SKILL(治疗);

}  // namespace game::skill
