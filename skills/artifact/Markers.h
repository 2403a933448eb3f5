#pragma once
// Artifacts that act only by being held: other code finds them on the wall
// and reads their parameters.
//   商店刷新  every paid shop refresh costs parameter 1 more;
//   神器刷新  the artifact choice shows its paid refresh even with no free one left;
//   冒险禁令  adventures are limited to the role named by parameter 2 and the adventure of parameter 1.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 商店刷新 : public BaseSkill {
    WK_SKILL(商店刷新)
};

class 神器刷新 : public BaseSkill {
    WK_SKILL(神器刷新)
};

class 冒险禁令 : public BaseSkill {
    WK_SKILL(冒险禁令)
};

}  // namespace game::skill
