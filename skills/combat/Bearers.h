#pragma once
// Roles that take a blow in another's place.
//   承伤2  damage bearer 2: the first player role with attack left takes every blow meant for the
//          player's wall, through its own reductions; it may fall.
//   承伤   damage bearer: also takes blows meant for a role of its side standing within its range.
// The borne blow flies from the attacker to the bearer when the attack is shown.
#include <vector>

#include "roles/bullets/BulletData.h"
#include "skills/attack/HitPlugs.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 承伤2 : public BaseSkill, public IBearHit {
    WK_SKILL(承伤2)

public:
    void AttackStart() override;
    // The owner lives and has attack left.
    bool CanDeal() override;
    // Takes the blow of `hero` meant for `old`: the owner's own damage taking, and a shot to show.
    bool DealHit(int damage, ShowCallbacks& callbacks, Hero* hero, Hero* old) override;
    // The name, and each borne blow flies from its attacker to the owner.
    void Show() override;

    // The borne blows waiting to be shown (each shot's target is its attacker).
    std::vector<BulletRecord> _bullets;
    std::vector<platform::Ref<Hero>> _shooters;
};

class 承伤 : public 承伤2 {
    WK_SKILL(承伤)

public:
    // Only for the wall or a role within the skill's range.
    bool DealHit(int damage, ShowCallbacks& callbacks, Hero* hero, Hero* old) override;
};

}  // namespace game::skill
