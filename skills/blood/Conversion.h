#pragma once
// The conversions of the vampires: each waits its cooldown (BloodCooldown)
// between two acts.
//   吸血鬼转化 (vampire conversion)     called by the owner's 吸血 on its prey: a prey that is no vampire
//                                      becomes the role of parameter 2; cooldown parameter 3;
//   血奴转化   (blood-slave conversion) called by the owner's 吸血 on its prey: a prey that is no vampire and
//                                      not yet marked by this skill gets the tag (this row's id, parameter 2),
//                                      whose tag row may give it the blood slave's skill; cooldown parameter 3;
//   血瘟       (blood plague)           every living neighbour tagged parameter 2, no vampire, whose strength
//                                      is more than parameter 3 below the owner's becomes the role of
//                                      parameter 1, all in one display; cooldown parameter 4.
#include "skills/blood/BloodCooldown.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 吸血鬼转化 : public BloodCooldown {
    WK_SKILL(吸血鬼转化)

public:
    [[nodiscard]] int CooldownParam() const override { return 3; }
    // Converts the target into parameter 2 and restarts the cooldown; nothing for a vampire.
    void Convert(Hero& target);
};

class 血奴转化 : public BloodCooldown {
    WK_SKILL(血奴转化)

public:
    [[nodiscard]] int CooldownParam() const override { return 3; }
    // Marks the target as this skill's blood slave, with its name over it, and restarts the cooldown;
    // nothing for a vampire or a role this skill marked already.
    void Mark(Hero& target);
};

class 血瘟 : public BloodCooldown {
    WK_SKILL(血瘟)

public:
    [[nodiscard]] int CooldownParam() const override { return 4; }
    // The cooldown allows it and some victim stands in range (kept in targets).
    bool CanDeal() override;
    // The name, then every victim still there is converted.
    void Show() override;
    // Converts one victim into parameter 1 and restarts the cooldown; nothing for a role that is gone, dead
    // or a vampire.
    void Convert(Hero& target);
};

}  // namespace game::skill
