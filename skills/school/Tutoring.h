#pragma once
// The school's everyday teaching, on the triggers the skill table gives them.
//   指引2  (guidance 2)  one living pupil in range (tagged parameter 2), drawn at random each time it
//                        fires, is taught by parameter 1;
//   奖学金 (scholarship) the pupil in range (tagged parameter 3) with the most attack plus coin, above 0
//                        (the first of equals), gains parameter 1 attack and parameter 2 coin for good;
//   训练   (training)    each role in range tagged both parameter 1 and parameter 2, at least parameter 4
//                        rarities below the owner, trades its tag parameter 1 for parameter 3 (a tag that may
//                        bring a skill).
#include "skills/framework/SkillRegistry.h"
#include "skills/school/LessonSkill.h"

namespace game::skill {

class 指引2 : public LessonSkill {
    WK_SKILL(指引2)

public:
    int PupilParam() const override { return 2; }
    // Draws the pupil of this firing among the living ones in range; false when there is none.
    bool CanDeal() override;
    void Deal() override {}
    // The drawn pupil, if still there, is taught (no name tip: its counter moves).
    void Show() override;

    // The living pupils in range (those a firing draws from).
    std::vector<platform::Ref<Hero>> Pupils() override;

private:
    // The pupil of the last draw.
    platform::Ref<Hero> _target;
};

class 奖学金 : public LessonSkill {
    WK_SKILL(奖学金)

public:
    int PupilParam() const override { return 3; }
    // Picks the best pupil in range; false when none has attack plus coin above 0.
    bool CanDeal() override;
    // The permanent gains, on the pupil's controller (with its 增益).
    void Deal() override;
    // The name tip, then the gains' numbers over the pupil.
    void Show() override;
    // The best pupil among the roles in range now (null when none), without changing the skill.
    [[nodiscard]] Hero* BestPupil();

private:
    // The pupil chosen by the last CanDeal, and the gains the last Deal gave it.
    platform::Ref<Hero> _target;
    int _attack = 0;
    int _coin = 0;
};

class 训练 : public LessonSkill {
    WK_SKILL(训练)

public:
    int PupilParam() const override { return 1; }
    // targets = the roles in range with both tags and the rarity gap; false when none.
    bool CanDeal() override;
    void Deal() override {}
    // Each target trades its first tag parameter 1 for parameter 3; a name tip over it.
    void Show() override;
    // Whether a role may be trained by this skill's owner.
    [[nodiscard]] bool Trainable(const Hero& candidate) const;
    // The roles in range that may be trained now.
    std::vector<platform::Ref<Hero>> Pupils() override;
};

}  // namespace game::skill
