#pragma once
// 范围增加 (range increase): at the end of the move phase, every other role of
// the owner's side that holds a skill named parameter 2 has that skill reach
// parameter 1 cells further for this battle (its rangeEx; the move phase
// clears it before, so the bonus never piles up).
#include <initializer_list>
#include <string>

#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 范围增加 : public BaseSkill {
    WK_SKILL(范围增加)

public:
    // intValue = parameter 1 (the cells added).
    void Init() override;
    void BarrierStart() override;

    // Gives `bonus` to rangeEx of the first skill of each of `names` (by display name) on every other living
    // role of `giver`'s side, and lists those roles in the giver's targets. Shared with 狼强化.
    static void GiveToSide(BaseSkill& giver, int bonus, std::initializer_list<std::string> names);
};

}  // namespace game::skill
