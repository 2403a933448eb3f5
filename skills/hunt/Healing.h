#pragma once
// 治疗 (healing): the roles in range tagged parameter 2, and the owner too
// when it carries that tag, get parameter 1 worn durability back (never more
// than their full durability); each shows a durability tip and its bar.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 治疗 : public AreaSkill {
    WK_SKILL(治疗)

public:
    // The patients: the tagged roles in range, then the owner when tagged.
    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

}  // namespace game::skill
