#pragma once
// Attack hooks that choose whom or how hard to hit.
//   荣耀     glory: a blow against a stronger role (higher current attack) is 1 + parameter 1 times
//            harder; every damage the owner's attack computes goes through it (splash, pierce and
//            counterattacks too). Its name shows when a blow was boosted.
//   勇者宿命  hero's destiny: the owner always aims at the enemy with the most attack and health.
#include "skills/combat/AttackPlug.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 荣耀 : public AttackPlug {
    WK_SKILL(荣耀)

public:
    void Init() override;
    // The damage against `target`, boosted against a stronger one.
    int GetDamage(Hero* target);
    // The name over the owner when the last damage was boosted.
    void Show() override;

    bool _isDeal = false;
};

class 勇者宿命 : public AttackPlug {
    WK_SKILL(勇者宿命)

public:
    void Init() override;
    // The candidate of GetTargets() with the greatest attack and health (the earliest among equals);
    // none without candidates.
    Hero* GetTarget() override;
};

}  // namespace game::skill
