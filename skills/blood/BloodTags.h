#pragma once
// The skills the two blood tags give (the tag "vampire" brings the row s2_2_1,
// the tag "blood slave" the row s2_4_1).
//   吸血鬼标签 (vampire tag)     when created, the owner's full durability grows by parameter 1; every
//                               firing wears the owner down by 1, so a vampire must drink to stay;
//   血奴标签   (blood-slave tag) every firing gives a worn owner 1 durability back.
// The growth of 吸血鬼标签 stays on the role's record: a vampire created again in the same run (after it
// walked off the board) grows again.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 吸血鬼标签 : public AreaSkill {
    WK_SKILL(吸血鬼标签)

public:
    void Init() override;
    void Deal() override;
    // The name, a durability tip of -1 and the redrawn bar (a worn-out vampire leaves).
    void Show() override;
};

class 血奴标签 : public AreaSkill {
    WK_SKILL(血奴标签)

public:
    // The base test, and the owner's durability below full.
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

}  // namespace game::skill
