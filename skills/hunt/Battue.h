#pragma once
// 围猎 (battue): the pack drives the prey in range. Every living role tagged
// both parameter 1 and parameter 2, and not parameter 3, loses parameter 4
// durability at once; when the display comes, the wear shows on each prey and
// the owner gains as much attack for good as the prey shown lost in all.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 围猎 : public AreaSkill {
    WK_SKILL(围猎)

public:
    bool CanDeal() override;
    // intValue = parameter 4; every target is worn down by it.
    void Deal() override;
    // The name, the wear on every prey, then the attack gain (counted here).
    void Show() override;
};

}  // namespace game::skill
