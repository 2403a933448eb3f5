#pragma once
// 开箱 (open chest): a chest among the roles tagged parameter 1 opens once:
// one of them, at random, finds 1 to parameter 2 attack or 1 to parameter 3
// coin (for good), and the chest is used up and leaves the run.
#include "platform/Handle.h"
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 开箱 : public AreaSkill {
    WK_SKILL(开箱)

public:
    // Forgets the last opening; true when a role tagged parameter 1 stands in range.
    bool CanDeal() override;
    // Picks the finder and what it finds, and gives it.
    void Deal() override;
    // The chest leaves the run; the finder shows its find.
    void Show() override;

    // The finder and its find, from the last opening.
    [[nodiscard]] Hero* Finder() const { return _target.Get(); }
    [[nodiscard]] int FoundAttack() const { return _attack; }
    [[nodiscard]] int FoundCoin() const { return _coin; }

private:
    platform::Ref<Hero> _target;
    int _attack = 0;
    int _coin = 0;
};

}  // namespace game::skill
