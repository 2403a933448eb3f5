#pragma once
// Wildness: a player role's attack drawn anew in every common attack.
//   野性  the role gains a random 0 … its unbuffed attack for the round; a neutral wild role's attack
//         becomes that draw instead. Only a round with a draw above 0 lets a neutral or environment role
//         attack at all.
//   狼群  wolf pack (a wildness): parameter 1 for every role in range tagged parameter 2, in place of the
//         draw.
// The attack-counting state arms the first wildness of every player role just before it fires the
// counting trigger (Arm); enemies are never armed.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 野性 : public BaseSkill, public IArmedSkill {
    WK_SKILL(野性)

public:
    // The skill may fire in this attack phase.
    bool can = false;

    void Arm() override { can = true; }
    // Disarmed until the next counting.
    void AttackStart() override;
    // The owner lives and the skill is armed.
    bool CanDeal() override;
    void Deal() override;
    // Only when the draw was above 0.
    void Show() override;

protected:
    // The gain, less the unbuffed attack for a neutral owner (whose attack becomes the gain).
    void AddGain(int gain);
};

class 狼群 : public 野性 {
    WK_SKILL(狼群)

public:
    // Armed, and some role in range carries the tag.
    bool CanDeal() override;
    void Deal() override;
    // The wildness display, then the pack's tip again.
    void Show() override;
};

}  // namespace game::skill
