/*
 * Finds pupils, advances their upgrade counters and keeps the once-only marks. KeepPupils fills
 * the targets that a lesson then walks, and Teach passes the steps to the pupil's 升级. Marks live
 * in the owner's record, not in the skill object.
 */
#include "skills/school/LessonSkill.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"
#include "skills/income/Upgrade.h"

namespace game::skill {

std::vector<platform::Ref<Hero>> LessonSkill::PupilsInRange() {
    const std::string tag = PupilTag();
    std::vector<platform::Ref<Hero>> pupils = InRange();
    // Filtering the list in place keeps the order InRange gave it.
    std::erase_if(pupils, [&](const platform::Ref<Hero>& ref) {
        const Hero* hero = ref.Get();
        return !hero || !Tagged(*hero, tag);
    });
    return pupils;
}

bool LessonSkill::KeepPupils() {
    targets = PupilsInRange();
    return !targets.empty();
}

bool LessonSkill::Teach(Hero& pupil, int steps) {
    SkillController* skills = RoleLink::Exists(&pupil) ? pupil.skill.Get() : nullptr;
    升级* upgrade = skills ? skills->Get<升级>() : nullptr;
    // True means a 升级 was found and called, not that the pupil changed form: a counter of 3 taught
    // by 1 still has 2 left.
    if (!upgrade) return false;
    upgrade->CalcUpgrade(steps);
    return true;
}

std::string LessonSkill::MarkId() const { return data ? data->id : std::string(); }

bool LessonSkill::HasMark(const std::string& id) const {
    const Hero* owner = role.Get();
    return RoleLink::Exists(owner) && owner->data && owner->data->skillExtras.contains(id);
}

void LessonSkill::SetMark(const std::string& id) {
    // Only the key's presence is tested, so the stored 1 carries no count and setting the mark
    // again changes nothing.
    if (Hero* owner = role.Get(); RoleLink::Exists(owner) && owner->data) owner->data->skillExtras.insert_or_assign(id, 1);
}

bool LessonSkill::TakeMark(const std::string& id) {
    Hero* owner = role.Get();
    return RoleLink::Exists(owner) && owner->data && owner->data->skillExtras.erase(id);
}

}  // namespace game::skill
