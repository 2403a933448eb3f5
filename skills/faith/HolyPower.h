#pragma once
// Attack that believers pay for, and its plain cousin.
//   神圣之力 (holy power)      when the believers in range (itself included) tagged parameter 2 hold at
//                              least parameter 3 belief between them, they pay it (each a random share,
//                              the later ones what the earlier left owing; the total may run over) and
//                              the owner gains parameter 1 attack for good, more by the wall's 神圣强化.
//   精锐装备 (elite equipment)  parameter 1 attack for the attack round.
#include "skills/combat/Bonuses.h"
#include "skills/faith/FaithSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 神圣之力 : public FaithSkill {
    WK_SKILL(神圣之力)

public:
    bool CanDeal() override;
    void Deal() override {}
    // The believers pay and the owner gains (nothing when they can no longer pay the cost).
    void Show() override;

private:
    // The believers with belief tagged parameter 2.
    bool KeepPayers();
};

class 精锐装备 : public RoundBonus {
    WK_SKILL(精锐装备)

protected:
    bool Compute() override;
};

}  // namespace game::skill
