/*
 * Runs both lessons through GiveLesson and links them by marks on the owner. 第一课 marks itself and
 * readies each 最后一课 beside it, whose Delete later uses up that mark.
 */
#include "skills/school/Course.h"

#include "roles/Hero.h"
#include "skills/framework/SkillController.h"
#include "skills/marker/Markers.h"

namespace game::skill {

int CourseLesson::Steps() const {
    int steps = ParamInt(1);
    if (const 课程强化* course = OnSideWall<课程强化>()) steps += course->ParamInt(1);
    return steps;
}

void CourseLesson::GiveLesson() {
    if (!KeepPupils()) return;
    const int steps = Steps();
    ForTargets([steps](Hero& pupil) { Teach(pupil, steps); });
}

void 第一课::BarrierStart() {
    if (Given()) return;
    // The mark is set before teaching, so a lesson that finds no pupils still counts as given.
    SetMark(MarkId());
    if (const Hero* owner = role.Get(); owner && owner->skill)
        for (const auto& ref : owner->skill->skills)
            if (auto* last = dynamic_cast<最后一课*>(SkillController::Live(ref))) last->Ready();
    GiveLesson();
}

void 最后一课::Delete() {
    BaseSkill::Delete();
    // TakeMark tests and clears in one step, so a second Delete without new readying teaches
    // nothing.
    if (!TakeMark(MarkId())) return;
    GiveLesson();
}

WK_REGISTER_SKILL(第一课);
WK_REGISTER_SKILL(最后一课);

}  // namespace game::skill
