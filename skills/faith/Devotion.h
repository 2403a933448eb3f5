#pragma once
// The skills that make believers and raise their devotion.
//   教化 (enlightenment)  the roles in range tagged parameter 2 become believers (of the first rank when
//                         they were none) and gain parameter 1 devotion, more by the wall's 教化强化; each
//                         climbs the ranks its devotion reaches.
//   虔诚 (piety)          when it is created, an owner without devotion becomes a believer with devotion
//                         parameter 2 and climbs the ranks that reaches.
#include "skills/faith/FaithSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 教化 : public FaithSkill {
    WK_SKILL(教化)

public:
    bool CanDeal() override;
    void Deal() override;
};

class 虔诚 : public FaithSkill {
    WK_SKILL(虔诚)

public:
    void Init() override;
};

}  // namespace game::skill
