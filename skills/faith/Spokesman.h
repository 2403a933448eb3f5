#pragma once
// 代言人 (spokesman): while it lives, its side's wall carries a 代言人实现
// (spokesman effect) with the same parameters, and every believer of that side
// stores parameter 1 more belief at each firing. With several spokesmen on one
// side only the first effect on the wall counts.
#include "platform/Handle.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 代言人 : public BaseSkill {
    WK_SKILL(代言人)

public:
    // The effect it made on its wall.
    platform::Ref<BaseSkill> _skill;

    // Makes the effect on the owner's wall.
    void Init() override;
    // Removes the skill and its effect.
    void Delete() override;
    // The effect goes with the skill however the skill ends.
    void OnDestroy() override;

private:
    void DeleteEffect();
};

class 代言人实现 : public BaseSkill, public ICreate {
    WK_SKILL(代言人实现)

public:
    // intValue = parameter 1, the belief every believer of the side gains more.
    void Init() override { intValue = ParamInt(1); }
};

}  // namespace game::skill
