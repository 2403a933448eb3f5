#pragma once
// 脆弱 (frailty): when created, the owner's price is its card's price plus parameter 1 and its full
// durability its card's durability plus parameter 2, both read afresh from the card (at the player's level
// of it), so creating the role again does not add up.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 脆弱 : public BaseSkill {
    WK_SKILL(脆弱)

public:
    void Init() override;
};

}  // namespace game::skill
