/*
 * Hands a range bonus to skills held by the owner's side. Init stores the amount, BarrierStart
 * passes it on, and GiveToSide is static so that another skill can use it with its own names.
 */
#include "skills/range/RangeIncrease.h"

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

void 范围增加::Init() { intValue = ParamInt(1); }

void 范围增加::BarrierStart() { GiveToSide(*this, intValue, {Param(2)}); }

void 范围增加::GiveToSide(BaseSkill& giver, int bonus, std::initializer_list<std::string> names) {
    RoleMgr* mgr = RoleMgr::GetMe();
    Hero* owner = giver.role.Get();
    if (!mgr || !RoleLink::Exists(owner)) return;
    giver.targets = mgr->GetRolesByRange(owner, -1);
    for (const auto& ref : giver.targets) {
        Hero* hero = ref.Get();
        if (!RoleLink::Exists(hero) || RoleLink::IsDead(*hero)) continue;
        SkillController* skills = RoleLink::SkillsOf(*hero);
        if (!skills) continue;
        for (const std::string& name : names)
            if (BaseSkill* s = name.empty() ? nullptr : skills->Get(name)) s->rangeEx += bonus;
    }
}

WK_REGISTER_SKILL(范围增加);

}  // namespace game::skill
