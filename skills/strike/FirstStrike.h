#pragma once
// First strike: which roles fight in the opening rounds.
//
// 先攻基 holds the uses left in intValue (parameter 1, refilled whenever the
// role is placed) and can deal while some are left. While the game stands in
// its battle-opening state only roles with a usable 先攻 take part in the
// attack rounds; while it stands in a round-opening state only roles with a
// usable 回合先攻, which refills its uses at every round start. The two are
// siblings: holding one does not count as holding the other. Each
// first-strike attack spends one use (the round state Att lowers intValue).
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 先攻基 : public BaseSkill {
    WK_SKILL(先攻基)

public:
    void Init() override;
    // Refills the uses: intValue = parameter 1.
    void ReInit() override;
    // The owner lives and has uses left.
    bool CanDeal() override;
};

class 先攻 : public 先攻基 {
    WK_SKILL(先攻)
};

class 回合先攻 : public 先攻基 {
    WK_SKILL(回合先攻)

public:
    // Refills the uses at every round start.
    void RoundStart() override;
};

}  // namespace game::skill
