#pragma once
// 背水一战2 (last stand 2): a round first strike of a player role that grows
// with the damage the player's wall has taken — one first strike per round
// for every share parameter 1 of the wall's unbuffed attack it has lost.
#include "skills/framework/SkillRegistry.h"
#include "skills/strike/FirstStrike.h"

namespace game::skill {

class 背水一战2 : public 回合先攻 {
    WK_SKILL(背水一战2)

public:
    // The strikes: how many chunks of parameter 1 × the wall's unbuffed attack the wall has lost.
    void ReInit() override;
    // A player role with strikes left.
    bool CanDeal() override;
};

}  // namespace game::skill
