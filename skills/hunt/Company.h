#pragma once
// 三人行 (walking three): a companion learns from the best of its kind. Among
// the living roles in range tagged parameter 2, the greatest unbuffed attack
// and the greatest unbuffed coin are found; where one is above the owner's
// own, the owner gains parameter 1 of it for good, or, while its wall holds
// 三人行强化, exactly what it lacks to catch up.
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 三人行 : public AreaSkill {
    WK_SKILL(三人行)

public:
    // The best attack and coin of the companions, where above the owner's (else 0); whether either is.
    bool CanDeal() override;
    // The gains, given at once; afterwards _attack and _coin hold them.
    void Deal() override;
    void Show() override;

    [[nodiscard]] int AttackGain() const { return _attack; }
    [[nodiscard]] int CoinGain() const { return _coin; }

private:
    int _attack = 0;
    int _coin = 0;
};

}  // namespace game::skill
