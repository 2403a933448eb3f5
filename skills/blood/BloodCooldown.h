#pragma once
// The conversion cooldown that 吸血鬼转化, 血奴转化 and 血瘟 share.
//
// The counter lives in the owner's record (skillExtras, under the skill
// record's id), so it follows the role through conversions and upgrades. It is
// made 0 when the skill is created and is missing, drops by 1 each time the
// move phase places the owner, and is set to the cooldown parameter when the
// skill acts; the skill may act only while it is 0 or less.
#include <string>

#include "skills/economy/AreaSkill.h"

namespace game::skill {

class BloodCooldown : public AreaSkill {
public:
    // Makes the counter (0) when the owner's record has none.
    void Init() override;
    // One placement more: the counter drops by 1.
    void ReInit() override;
    // The base test, and the counter at 0 or less.
    bool CanDeal() override;

    // Placements left before the skill may act again (0 or less: ready).
    [[nodiscard]] int Left() const;
    // The parameter that holds the cooldown in placements.
    [[nodiscard]] virtual int CooldownParam() const = 0;

protected:
    // The skill acted: the counter starts again from the cooldown parameter.
    void Restart();

private:
    [[nodiscard]] std::string Key() const;
    [[nodiscard]] int* Counter() const;
};

}  // namespace game::skill
