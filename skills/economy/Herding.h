#pragma once
// Keeping the resources: the herder crops the wool of the sheep in range, and
// the moat-clearer's resource comes back whole at the end of every battle.
//   放牧      (herding) every role in range holding 羊毛 with wool stored gives it all up: a coin of
//             that much flies from the sheep to the silver counter;
//   清理壕沟  (clearing the moat) at the battle's end the owner's durability is full again, with a
//             durability tip of its full durability; while the owner holds it, being worn to 0 does not
//             take it off the board.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 放牧 : public AreaSkill {
    WK_SKILL(放牧)

public:
    bool CanDeal() override;
    void Deal() override {}
    void Show() override;
};

class 清理壕沟 : public AreaSkill {
    WK_SKILL(清理壕沟)

public:
    void BattleEnd() override;
};

}  // namespace game::skill
