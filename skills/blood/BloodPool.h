#pragma once
// The vampires' care of their own side.
//   血池     (blood pool)      every role in range tagged parameter 2 gets its full durability back; the tip
//                              over each shows the owner's full durability;
//   吸血成长 (vampiric growth) every upgrading role in range tagged both parameter 2 and parameter 3 comes
//                              parameter 1 steps closer to its next form.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 血池 : public AreaSkill {
    WK_SKILL(血池)

public:
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 吸血成长 : public AreaSkill {
    WK_SKILL(吸血成长)

public:
    bool CanDeal() override;
    void Deal() override {}
    // No name over the owner: each target's upgrade counter shows its steps.
    void Show() override;
};

}  // namespace game::skill
