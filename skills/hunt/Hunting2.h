#pragma once
// 狩猎2 (hunting 2): the stronger hunt, of the harvest family. It keeps the
// prey in range tagged parameter 4 whose unbuffed attack lies at least
// parameter 3 below the hunter's (its attack counted parameter 1 times of its
// 专业猎手), and pays parameter 2 silver per durability taken: one from each
// prey, two while the hunter holds 专业猎手. With 猎血强化 on the hunter's
// wall, prey that the hunt wears out give the hunter their unbuffed attack
// and coin for good.
#include "skills/economy/Harvest.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 狩猎2 : public HarvestSkill {
    WK_SKILL(狩猎2)

protected:
    bool IsResource(Hero& candidate) override;
    int WearEach() const override;
    // The hunter takes over the strength of prey whose bar broke, with 猎血强化 on its wall.
    void OnShowHarvest(Hero& target) override;
};

}  // namespace game::skill
