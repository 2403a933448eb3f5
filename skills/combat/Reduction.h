#pragma once
// Softer blows: the damage reductions the hit pipeline asks when the owner is
// hit (减伤3 alone, or else 减伤 and then 减伤2), and the block that takes a
// blow on the player's wall. Each shows its name when it applied.
//   减伤   the damage changes by parameter 1 × damage (negative: less), truncated, at least 1.
//   减伤2  the damage is parameter 1 less, at least 1.
//   减伤3  with chance parameter 1 (a plain draw, not the role's chance draw) the blow is ignored.
//   格挡   the first player role with durability left takes the whole of a blow on the wall for
//          parameter 1 durability.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

// A reduction: built in, never listed as an artifact; its display is its name over the owner.
class DamageReduction : public BaseSkill, public ICreate {
public:
    void Show() override;
};

class 减伤 : public DamageReduction {
    WK_SKILL(减伤)

public:
    bool DealDamage(int& damage, Hero* hero) override;
};

class 减伤2 : public DamageReduction {
    WK_SKILL(减伤2)

public:
    bool DealDamage(int& damage, Hero* hero) override;
};

class 减伤3 : public DamageReduction {
    WK_SKILL(减伤3)

public:
    bool DealDamage(int& damage, Hero* hero) override;
};

class 格挡 : public BaseSkill {
    WK_SKILL(格挡)

public:
    // intValue = parameter 1 (durability per block).
    void Init() override;
    // The owner lives and has durability left.
    bool CanDeal() override;
    // The blow becomes 0; the owner's durability bar loses intValue.
    bool DealDamage(int& damage, Hero* hero) override;
    // The name, the durability lost and the bar.
    void Show() override;
};

}  // namespace game::skill
