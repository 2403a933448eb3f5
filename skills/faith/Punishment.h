#pragma once
// Stored belief turned against the enemies.
//   神罚 (divine punishment)  the believers in range (itself included) tagged parameter 2 give all their
//                             belief to one pool; in list order each enemy with attack left takes a random
//                             blow of at most its attack from what is left of the pool, until it is spent.
//                             The blows fall as rays from the sky: no projectile, no knock-back.
//   惩戒 (chastisement)       each believer in range (itself included) gives as much of its belief as its
//                             devotion; one random living enemy takes a blow below that sum.
#include <map>
#include <vector>

#include "platform/Handle.h"
#include "roles/bullets/BulletData.h"
#include "skills/faith/FaithSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 神罚 : public FaithSkill {
    WK_SKILL(神罚)

public:
    // The enemies the last Deal considered, and the blows it prepared for them.
    std::vector<platform::Ref<Hero>> _targets2;
    std::map<const Hero*, BulletRecord> _bullets;

    bool CanDeal() override;
    void Deal() override;
    void Show() override;
};

class 惩戒 : public FaithSkill {
    WK_SKILL(惩戒)

public:
    // The enemy the last Deal chose, and the blow prepared for it.
    platform::Ref<Hero> _target;
    BulletRecord _bulletData;

    void Deal() override;
    void Show() override;

private:
    // The belief the believers give (each at most its devotion); intValue holds the sum.
    void Gather();
};

}  // namespace game::skill
