#pragma once
// Markers of the buildings and the economy: they act only by being held, and
// the skill that reads one names where it looks.
//   加固      (reinforcement) on the player's wall: every 修理 heals parameter 1 more and raises the
//             wall's maximum by parameter 1;
//   精品      (fine goods) on the side's wall: every 锻造 forges parameter 1 more attack;
//   教育强化  (education, enhanced) on the side's wall: the 指引 named parameter 2 advances upgrades by
//             parameter 1 more;
//   冒险强化  (adventure, enhanced) on the adventurer: an adventure's lowest gain is parameter 1 + 1;
//   强征      (forced levy) on the tax collector: parameter 1 more tax per taxed role, and each taxed
//             role's attack changes by parameter 2;
//   麻木      (numbness) on the player's wall: the levy changes no attack;
//   高效开采  (efficient mining) on the player's wall: mining wears 2 from each mine and pays twice;
//   狩猎训练  (hunting training) on the hunter: parameter 1 permanent attack per hunted role.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 加固 : public BaseSkill {
    WK_SKILL(加固)
};

class 精品 : public BaseSkill {
    WK_SKILL(精品)
};

class 教育强化 : public BaseSkill {
    WK_SKILL(教育强化)
};

class 冒险强化 : public BaseSkill {
    WK_SKILL(冒险强化)
};

class 强征 : public BaseSkill {
    WK_SKILL(强征)
};

class 麻木 : public BaseSkill {
    WK_SKILL(麻木)
};

class 高效开采 : public BaseSkill {
    WK_SKILL(高效开采)
};

class 狩猎训练 : public BaseSkill {
    WK_SKILL(狩猎训练)

public:
    // intValue = parameter 1 (the attack per hunted role).
    void Init() override { intValue = ParamInt(1); }
};

}  // namespace game::skill
