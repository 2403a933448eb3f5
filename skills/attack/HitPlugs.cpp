#include "skills/attack/HitPlugs.h"

#include "roles/Hero.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

BaseSkill* HitPlugs::FindSkill(const Hero* role, std::initializer_list<std::string_view> classNames,
                               bool (*accept)(BaseSkill&)) {
    SkillController* controller = role ? role->skill.Get() : nullptr;
    if (!controller || !controller->OwnerExists()) return nullptr;
    // By index, re-reading the length: a CanDeal() may change the list.
    for (size_t i = 0; i < controller->skills.size(); ++i) {
        if (!SkillController::Exists(controller->skills[i])) continue;
        BaseSkill* s = controller->skills[i].Get();
        const std::string& name = s->gameObject().name;
        bool named = false;
        for (std::string_view n : classNames) named = named || name == n;
        if (named && accept(*s) && s->CanDeal()) return s;
    }
    return nullptr;
}

std::function<void()> HitPlugs::ShowOf(BaseSkill& skill) {
    return [ref = platform::Ref<BaseSkill>(&skill)] {
        if (BaseSkill* s = ref.Get(); s && !s->IsDestroying()) s->Show();
    };
}

}  // namespace game::skill
