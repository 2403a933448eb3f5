/*
 * Decides which skill of a class may act for its camp. Each election rewrites isOnly on the skills
 * of that class it meets, so it can be repeated whenever the set changes: three skills get true,
 * false, false, and once the first role's skill is deleted the second becomes true.
 */
#include "skills/unique/Unique.h"

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

void 唯一::Init() { StartCoroutine(ElectNextFrame()); }

platform::Coroutine 唯一::ElectNextFrame() {
    co_await platform::NextFrame{};
    DealOnly2();
}

void 唯一::Delete() {
    BaseSkill::Delete();
    // Must be set before the election, which otherwise could choose a skill on the role that is
    // losing this one.
    _isDead = true;
    DealOnly2();
}

bool 唯一::CanDeal() { return isOnly && BaseSkill::CanDeal(); }

void 唯一::DealOnly2() {
    RoleMgr* mgr = RoleMgr::GetMe();
    const Hero* owner = role.Get();
    if (!mgr || !owner) return;
    const std::string& className = gameObject().name;
    bool first = true;
    // A copy: the camp's list may change while skills answer.
    const HeroList heroes = mgr->GetRoles(RoleLink::CampOf(*owner));
    for (const auto& ref : heroes) {
        const Hero* hero = ref.Get();
        if (!hero || (_isDead && hero == owner)) continue;
        const SkillController* skills = RoleLink::SkillsOf(*hero);
        if (!skills) continue;
        for (const auto& s : skills->skills) {
            BaseSkill* skill = s.Get();
            if (!skill || skill->gameObject().name != className) continue;
            if (auto* unique = dynamic_cast<唯一*>(skill)) unique->SetOnly(first);
            // Cleared for any object with the matching name, even if the cast above fails.
            first = false;
        }
    }
}

WK_REGISTER_SKILL(唯一);

}  // namespace game::skill
