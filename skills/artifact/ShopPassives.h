#pragma once
// Artifacts the shop's prices and rarity rolls read.
//   打折     every shop offer costs GetCount() less;
//   幸运增加  adds parameter 1 to the luck that tilts the rarity draws of shop and artifact offers.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 打折 : public BaseSkill {
    WK_SKILL(打折)

public:
    // Coins off every offer: parameter 1 times the player's roles on the board named parameter 2.
    [[nodiscard]] int GetCount() const;
};

class 幸运增加 : public BaseSkill {
    WK_SKILL(幸运增加)

public:
    // Adds parameter 1 to the luck gathered in `value`.
    void Deal(float& value) override;
    using BaseSkill::Deal;
};

}  // namespace game::skill
