#pragma once
// 预言 (prophecy): a marker held by a role. While the role holds one that can
// deal, every chance draw of its skills (BaseSkill::Random) is 0, so chance
// tests that pass on a low draw always pass.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 预言 : public BaseSkill {
    WK_SKILL(预言)
};

}  // namespace game::skill
