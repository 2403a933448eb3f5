#pragma once
// The artifacts that hand the player a few free uses every battle: free shop
// refreshes, free purchases, free card removals, free refreshes of the
// artifact choice, extra artifact picks, and the destiny cards' extra copies.
//
// Each keeps its allowance in `intValue`: parameter 1 when created, and again
// at every battle's end, so every battle starts with the allowance full. The
// shop, the card list and the artifact choice find the wall's skill and spend
// one unit instead of charging (命运卡牌 is read, never spent).
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

// A per-battle allowance of parameter 1 units, refilled at every battle's end.
class BattleAllowance : public BaseSkill {
public:
    // intValue = parameter 1.
    void Init() override { Refill(); }
    // intValue = parameter 1 again: the next battle starts full.
    void BattleEnd() override { Refill(); }

private:
    void Refill() { intValue = ParamInt(1); }
};

// Free shop refreshes.
class 免费刷新 : public BattleAllowance {
    WK_SKILL(免费刷新)
};

// Free purchases of a shop offer.
class 免费购买 : public BattleAllowance {
    WK_SKILL(免费购买)
};

// Free removals of a card from the run.
class 免费移除 : public BattleAllowance {
    WK_SKILL(免费移除)
};

// Free refreshes of the offered artifacts.
class 免费神器 : public BattleAllowance {
    WK_SKILL(免费神器)
};

// Another pick of the artifact choice after one is taken; while held, offered artifacts are one rarity lower.
class 更多神器 : public BattleAllowance {
    WK_SKILL(更多神器)
};

// Extra copies of the run's own roles among the candidates of every shop slot (never spent).
class 命运卡牌 : public BattleAllowance {
    WK_SKILL(命运卡牌)
};

}  // namespace game::skill
