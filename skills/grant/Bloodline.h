#pragma once
// 血脉升级 (bloodline upgrade): gives the tag of parameter 1 to the roles of
// its side that carry the tag of parameter 2, except the role whose id is
// parameter 3, with what the tag brings (the tag "upgrade" brings the upgrade
// skill). The tag is added to the role's record under the key "血脉升级", so it
// stays for the run and a role receives at most one tag this way.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 血脉升级 : public BaseSkill, public IExtraSkill {
    WK_SKILL(血脉升级)

public:
    void DealExtraSkill(Hero* hero) override;
    // Offers every role of the owner's camp.
    void ExtraSkill() override;
};

}  // namespace game::skill
