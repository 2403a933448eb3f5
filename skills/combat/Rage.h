#pragma once
// Attack gained for good from the fight.
//   击杀   kill: parameter 1 attack for every role the owner's blow fells.
//   激怒2  rage 2: parameter 1 attack for every blow on the player's wall.
#include "skills/attack/HitPlugs.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

// A permanent gain of intValue (parameter 1) attack each time the pipeline fires the skill.
class LastingGain : public BaseSkill, public IDealSkill {
public:
    void Init() override;
    void DealSkill() override;
    // The name and the gain (with the owner's 增益).
    void Show() override;
};

class 击杀 : public LastingGain {
    WK_SKILL(击杀)
};

class 激怒2 : public LastingGain {
    WK_SKILL(激怒2)
};

}  // namespace game::skill
