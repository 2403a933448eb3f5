/*
 * Creates skills on other roles, remembers them by handle and deletes them on request. Has
 * compares those handles with the skills now listed on the role, so a grant that is gone leaves
 * the role open to a new one. OfferSide walks a camp and leaves every decision to the receiver's
 * DealExtraSkill.
 */
#include "skills/grant/GrantList.h"

#include <algorithm>

#include "data/DataMgr.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"
#include "skills/framework/SkillInterfaces.h"

namespace game::skill {

bool GrantList::Has(const Hero* hero) const {
    if (!RoleLink::Exists(hero)) return false;
    const SkillController* controller = RoleLink::SkillsOf(*hero);
    if (!controller) return false;
    return std::any_of(controller->skills.begin(), controller->skills.end(), [this](const platform::Ref<BaseSkill>& s) {
        return SkillController::Exists(s) &&
               std::any_of(skills.begin(), skills.end(), [&](const platform::Ref<BaseSkill>& g) { return g == s; });
    });
}

BaseSkill* GrantList::Grant(Hero* hero, const std::string& skillId) {
    if (!RoleLink::Exists(hero) || RoleLink::IsDead(*hero)) return nullptr;
    SkillController* controller = RoleLink::SkillsOf(*hero);
    const data::SkillRecord record = data::DataMgr::GetSkillData(skillId);
    if (!controller || !record) return nullptr;
    BaseSkill* made = controller->Create(record);
    // A failed Create leaves the list as it was; no null handle is stored.
    if (made) skills.emplace_back(made);
    return made;
}

void GrantList::DeleteAll() {
    // A copy: a deletion may reach back into this list.
    const std::vector<platform::Ref<BaseSkill>> granted = std::move(skills);
    // The member list is empty before the first Delete runs, so a nested DeleteAll finds nothing
    // to delete twice.
    skills.clear();
    for (const auto& ref : granted)
        if (BaseSkill* s = SkillController::Live(ref)) s->Delete();
}

void GrantList::OfferSide(const BaseSkill& granter, IExtraSkill& to) {
    RoleMgr* mgr = RoleMgr::GetMe();
    const Hero* owner = granter.role.Get();
    if (!mgr || !RoleLink::Exists(owner)) return;
    // A copy: a grant may add or remove roles.
    const HeroList heroes = mgr->GetRoles(RoleLink::CampOf(*owner));
    // A role removed during this walk is still in the copy, so DealExtraSkill must test the hero
    // it receives.
    for (const auto& ref : heroes) to.DealExtraSkill(ref.Get());
}

}  // namespace game::skill
