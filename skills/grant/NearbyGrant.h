#pragma once
// Granters bound to their owner's range: at the end of the move phase they
// offer the roles of their side within range of the owner (a range below 0:
// everywhere) to DealExtraSkill, and they take their grants back when the
// battle ends or they go.
//   附加先攻  (grant first strike) roles tagged parameter 2 (and parameter 4, when given) standing within
//             range get the skill of parameter 3, also when created during the battle;
//   附加周围  (grant to surroundings) while its owner lives, roles within range get the skill of
//             parameter 1; a role created during the battle gets it wherever it stands.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"
#include "skills/grant/GrantList.h"

namespace game::skill {

class NearbyGrant : public BaseSkill, public IExtraSkill {
    WK_SKILL(NearbyGrant)

public:
    // The skills this one has granted.
    GrantList _skills;

    // Offers every role of the side within range of the owner.
    void BarrierStart() override;
    void BattleEnd() override;
    void Delete() override;
    void ExtraSkill() override {}
    [[nodiscard]] bool Has(const Hero* hero) const { return _skills.Has(hero); }
};

class 附加先攻 : public NearbyGrant {
    WK_SKILL(附加先攻)

public:
    void DealExtraSkill(Hero* hero) override;
};

class 附加周围 : public NearbyGrant {
    WK_SKILL(附加周围)

public:
    void BarrierStart() override;
    void DealExtraSkill(Hero* hero) override;
};

}  // namespace game::skill
