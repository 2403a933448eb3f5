#pragma once
// 血液操纵 (blood manipulation): every enemy tagged parameter 2 loses parameter 1 attack for this attack
// round (parameter 1 of the side's wall's 血液强化 more), and the owner gains all that was taken. Range plays
// no part.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 血液操纵 : public AreaSkill {
    WK_SKILL(血液操纵)

public:
    // targets = the enemies (dead or alive) tagged parameter 2; true when there is one.
    bool CanDeal() override;
    void Deal() override;
    void Show() override;

    // Attack taken from the enemies by the last firing.
    [[nodiscard]] int Taken() const { return _num; }

private:
    int _num = 0;
};

}  // namespace game::skill
