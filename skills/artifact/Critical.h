#pragma once
// Critical hits: role skills that multiply their owner's attack damage. The
// attack asks them, chance critical first, each time it computes a blow, so
// their factors multiply. Neither acts while the owner has no attack left.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

// A critical hit's multiplier factor: 1 + the parameter that names the bonus.
class CriticalHit : public BaseSkill {
public:
    // The owner lives and its current attack is above 0.
    bool CanDeal() override;
    // Multiplies `value` by 1 + the bonus.
    void Deal(float& value) override;
    using BaseSkill::Deal;

protected:
    // The bonus over 1 of the multiplier.
    [[nodiscard]] virtual float Bonus() const = 0;
};

// 概率暴击: with chance parameter 1, drawn anew at every blow, the damage is 1 + parameter 2 times larger.
class 概率暴击 : public CriticalHit {
    WK_SKILL(概率暴击)

public:
    // Also needs the chance draw not above parameter 1.
    bool CanDeal() override;

protected:
    [[nodiscard]] float Bonus() const override { return ParamFloat(2); }
};

// 角落暴击: the damage is 1 + parameter 1 times larger.
class 角落暴击 : public CriticalHit {
    WK_SKILL(角落暴击)

protected:
    [[nodiscard]] float Bonus() const override { return ParamFloat(1); }
};

}  // namespace game::skill
