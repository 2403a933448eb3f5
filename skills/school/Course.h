#pragma once
// A teacher's course: the first lesson when it comes, the last when it goes.
//   第一课 (first lesson) at the end of the move phase, once for the role's card: the pupils in range
//          (tagged parameter 2) are taught by parameter 1, plus the side's wall's 课程强化;
//   最后一课 (last lesson) when its owner leaves the board (killed, sent off, turned into another role):
//          the same lesson, with its own parameters, once it has been readied.
//
// How a last lesson is readied: the first lesson of the same role readies it. When a 第一课 gives its
// lesson (once for the card), it sets the mark of every 最后一课 its owner holds; the 最后一课 takes the
// mark off when it teaches. So a teacher that holds both gives one first lesson when it first stands on
// the board and one last lesson the first time it leaves it afterwards; a 最后一课 on a role without a
// 第一课 never teaches.
#include "skills/framework/SkillRegistry.h"
#include "skills/school/LessonSkill.h"

namespace game::skill {

// What both lessons of a course do once they go ahead.
class CourseLesson : public LessonSkill {
public:
    // Parameter 1 steps, plus parameter 1 of the side's wall's 课程强化.
    [[nodiscard]] int Steps() const;
    int PupilParam() const override { return 2; }

protected:
    // Teaches every pupil in range by Steps().
    void GiveLesson();
};

class 第一课 : public CourseLesson {
    WK_SKILL(第一课)

public:
    // Once for the card: marks itself given, readies its owner's last lessons, and teaches.
    void BarrierStart() override;
    // Whether this record's lesson has been given to the owner's card.
    [[nodiscard]] bool Given() const { return HasMark(MarkId()); }
};

class 最后一课 : public CourseLesson {
    WK_SKILL(最后一课)

public:
    // When readied: takes the mark off and teaches, as the owner leaves.
    void Delete() override;
    // Readies the lesson (the first lesson of its owner does it).
    void Ready() { SetMark(MarkId()); }
    [[nodiscard]] bool Readied() const { return HasMark(MarkId()); }
};

}  // namespace game::skill
