#pragma once
// 吸血 (blood drain): the owner drinks from one neighbour of its side.
//
// The prey is drawn among the roles in range tagged parameter 3 whose strength
// (BloodKit::Strength) is at least parameter 2 below the owner's unbuffed
// attack. It loses parameter 1 durability and the owner gets as much back (not
// beyond full). With 吸血强化 on the owner's wall the drink also steals, on an
// even draw, attack or coin from the prey (never more than parameter 1, never
// more than the prey has). When the drink is shown, the owner's 血奴转化 marks
// the prey and then its 吸血鬼转化 converts it, each when its cooldown allows.
#include "platform/Handle.h"
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 吸血 : public AreaSkill {
    WK_SKILL(吸血)

public:
    // Draws the prey; false when none qualifies.
    bool CanDeal() override;
    // The drink, and the theft with 吸血强化.
    void Deal() override;
    // The durability tips and bars, the conversions, then the stolen attack or coin.
    void Show() override;

    // The prey of the last firing (empty when none), and what was stolen from it.
    [[nodiscard]] Hero* Prey() const { return _target.Get(); }
    [[nodiscard]] int StolenAttack() const { return _attack; }
    [[nodiscard]] int StolenCoin() const { return _coin; }

private:
    // Takes attack or coin from the prey for the owner.
    void Steal(Hero& prey);
    // The owner's conversion skills act on the prey.
    void Convert(Hero& prey);

    platform::Ref<Hero> _target;
    int _attack = 0;
    int _coin = 0;
};

}  // namespace game::skill
