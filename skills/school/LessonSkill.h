#pragma once
// What the school's skills share: their pupils, and teaching them.
//
// A pupil is a role of the owner's side within the skill's range whose tags
// hold the word that the skill's record names (each class says which
// parameter). Teaching a pupil by v moves its upgrade counter: a pupil whose
// 升级 can act takes v steps off its counter (and turns into its next form at
// 0); a pupil without one learns nothing. The lessons of a course (第一课,
// 最后一课) are once-only: each keeps a mark in its owner's per-skill counters
// (skillExtras) under its record's id, which follows the role's card through
// upgrades.
#include <string>
#include <vector>

#include "skills/economy/AreaSkill.h"

namespace game::skill {

class LessonSkill : public AreaSkill {
public:
    // The parameter of the record that names the pupils' tag word.
    [[nodiscard]] virtual int PupilParam() const = 0;
    // The pupils' tag word.
    [[nodiscard]] std::string PupilTag() const { return Param(PupilParam()); }
    // The roles in range tagged with the pupils' word, in the role manager's order (dead ones included).
    // Draws nothing and changes nothing, so the role panel may ask it too.
    [[nodiscard]] std::vector<platform::Ref<Hero>> PupilsInRange();
    // targets = PupilsInRange(); true when there is one.
    bool KeepPupils();
    // The roles this skill would teach now, as the role panel tells them: PupilsInRange() unless a class
    // narrows it. Draws nothing and changes nothing.
    [[nodiscard]] virtual std::vector<platform::Ref<Hero>> Pupils() { return PupilsInRange(); }

    // Teaches `pupil` by `steps`: its usable 升级 takes them off its counter. Whether it had one.
    static bool Teach(Hero& pupil, int steps);

    // The once-only mark of a record id on the owner: whether it is there, set it, take it off (whether it
    // was there).
    [[nodiscard]] bool HasMark(const std::string& id) const;
    void SetMark(const std::string& id);
    bool TakeMark(const std::string& id);
    // This skill's record id (the key of its mark).
    [[nodiscard]] std::string MarkId() const;
};

}  // namespace game::skill
