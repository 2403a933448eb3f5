/*
 * Reaches a role's skills and wraps a skill's Show so that it does nothing once the skill is gone
 * or being destroyed.
 */
#include "skills/attack/HitPlugs.h"

#include "roles/Hero.h"

namespace game::skill {

SkillController* HitPlugs::SkillsOf(const Hero* role) { return role ? role->skill.Get() : nullptr; }

std::function<void()> HitPlugs::ShowOf(BaseSkill& skill) {
    return [ref = platform::Ref<BaseSkill>(&skill)] {
        if (BaseSkill* s = ref.Get(); s && !s->IsDestroying()) s->Show();
    };
}

}  // namespace game::skill
