#pragma once
// The fixed points where other skills join a blow.
//
// The attack and hit skills ask named skills of the roles involved (a damage
// bearer, thorns, a counterattack, damage reductions, a kill bonus, rage, the
// critical multipliers, wildness). Each question goes to the first skill of
// that class on the role that exists and whose CanDeal() holds, found by its
// class name (a skill's object is named after its class). A role without such
// a skill, or a build without the class, simply takes no part.
//
// What a named skill must implement to answer:
//   DealDamage(ref damage, hero)           BaseSkill's own hook: 减伤, 减伤2, 减伤3, 反伤, 反击, 无限反击, 格挡
//   IBearHit::DealHit(...)                 承伤, 承伤2
//   IDealSkill::DealSkill()                击杀, 激怒2
//   Deal(ref float multiplier)             BaseSkill's own hook: 概率暴击, 角落暴击
//   CanDeal()                              野性
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "roles/bullets/BulletData.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

// A skill that takes a hit in another role's place.
class IBearHit {
public:
    virtual ~IBearHit() = default;
    // True when this skill takes the `damage` that `hero` deals to `defender`; it may add display actions.
    virtual bool DealHit(int damage, ShowCallbacks& callbacks, Hero* hero, Hero* defender) = 0;
};

// A skill the pipeline fires with no arguments (a kill bonus, rage when the wall is hit).
class IDealSkill {
public:
    virtual ~IDealSkill() = default;
    virtual void DealSkill() = 0;
};

namespace HitPlugs {

// The first skill of `role` of one of `classNames` (or of their kinds), that exists, is an I and whose
// CanDeal() holds (SkillController::GetClass); null when there is none or the role has no skills.
template <class I = BaseSkill>
I* Find(const Hero* role, std::initializer_list<std::string_view> classNames);

// The role's skills, or null.
SkillController* SkillsOf(const Hero* role);

// A display action that runs the skill's Show, if the skill still exists then.
std::function<void()> ShowOf(BaseSkill& skill);

}  // namespace HitPlugs

// ---- templates ----------------------------------------------------------------------

template <class I>
I* HitPlugs::Find(const Hero* role, std::initializer_list<std::string_view> classNames) {
    SkillController* skills = SkillsOf(role);
    return skills ? skills->GetClass<I>(classNames) : nullptr;
}

}  // namespace game::skill
