/*
 * Shared tools of the faith skills: choosing believers as targets, reading their devotion and
 * stored belief, and converting roles. KeepBelievers fills targets, and TargetsBelief then sums
 * over that same list, so a skill must choose its targets before it asks for the sum. Enlist and
 * Climb work through the role's tags and its believer skill.
 */
#include "skills/faith/FaithSkill.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "platform/view/WorldText.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/faith/BelieverTag.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

std::vector<platform::Ref<Hero>> FaithSkill::BelieversInRange() {
    std::vector<platform::Ref<Hero>> list = InRange();
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return list;
    // Guards against listing the owner twice, which would make it give or be counted twice.
    const bool listed = std::any_of(list.begin(), list.end(), [owner](const auto& ref) { return ref.Raw() == owner; });
    if (!listed) list.push_back(RoleLink::RefOf(owner));
    return list;
}

bool FaithSkill::KeepBelievers(const std::function<bool(Hero&)>& keep) {
    targets = BelieversInRange();
    // Roles that are gone are dropped before `keep` sees them, so the test may use its argument
    // freely.
    std::erase_if(targets, [&](const platform::Ref<Hero>& ref) {
        Hero* hero = ref.Get();
        return !RoleLink::Exists(hero) || !keep(*hero);
    });
    return !targets.empty();
}

int FaithSkill::TargetsBelief() {
    int sum = 0;
    ForTargets([&sum](Hero& target) { sum += Belief(target); });
    return sum;
}

std::vector<platform::Ref<Hero>> FaithSkill::Enemies() const {
    const RoleMgr* mgr = RoleMgr::GetMe();
    const Hero* owner = role.Get();
    if (!mgr || !owner) return {};
    // The list is a copy, so callers may filter it without touching the board.
    return owner->camp == Camp::Blue ? mgr->reds : mgr->blues;
}

int FaithSkill::Faith(const Hero& hero) { return hero.data ? hero.data->faith : 0; }

int FaithSkill::Belief(const Hero& hero) { return hero.data ? hero.data->belief : 0; }

void FaithSkill::LabelBelief(Hero& hero) {
    if (platform::WorldText* label = hero.coinText.Get()) label->text = std::to_string(Belief(hero));
}

信徒标签* FaithSkill::BelieverOf(const Hero& hero) {
    const SkillController* skills = hero.skill.Get();
    return skills ? skills->Get<信徒标签>() : nullptr;
}

void FaithSkill::Enlist(Hero& hero) { hero.AddTag(BelieverKey, FirstRank); }

void FaithSkill::Climb(Hero& hero) {
    // A role without a usable believer skill is passed over, so callers need not check first.
    if (信徒标签* believer = BelieverOf(hero)) believer->CalcUpgrade();
}

}  // namespace game::skill
