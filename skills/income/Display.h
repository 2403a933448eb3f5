#pragma once
// 展示 (display): every role's number badge. When production starts the role
// shows the coin it will yield; when an attack count starts it shows its
// attack. Built into every role and into the player's wall.
#include "kit/framework/TipType.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 展示 : public BaseSkill, public ICreate {
    WK_SKILL(展示)

public:
    // False for a dead, neutral or environment owner. In the production start state the owner's coin
    // is taken (kind Coin), otherwise its attack (kind Attack); true when that value is above 0.
    bool CanDeal() override;
    // A number tip of the value over the owner and the value on its badge; no name tip.
    void Show() override;

    // The kind of the last value taken.
    [[nodiscard]] TipType type() const { return _type; }

private:
    TipType _type = TipType::Attack;
};

}  // namespace game::skill
