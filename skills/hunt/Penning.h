#pragma once
// 圈养 (penning): the owner pens the animals in range, tagged both parameter 1
// and parameter 2 and at least parameter 4 rarities below it. It gains
// parameter 3 coin for good per animal (parameter 1 of 圈养强化 more while its
// wall holds one); the animals are marked dead at once and die for good when
// the display comes: a player's animals go to the graveyard and leave the
// run's deck.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 圈养 : public AreaSkill {
    WK_SKILL(圈养)

public:
    bool CanDeal() override;
    // intValue = the coin of all the animals, gained at once; every animal is marked dead.
    void Deal() override;
    // The name and the coin gain, then every animal dies and leaves the run.
    void Show() override;
};

}  // namespace game::skill
