#pragma once
// 增益 (gain): a marker held by a role. Every permanent attack or coin gain
// the role receives through its controller (AddAttack, AddCoin) is larger by
// parameter 1, and the gain's number tip (AddShow) shows the marker's name.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 增益 : public BaseSkill {
    WK_SKILL(增益)

public:
    // intValue = parameter 1 (the bonus per gain).
    void Init() override;
};

}  // namespace game::skill
