#pragma once
// Markers of the combat skills: held by a wall (or by the role itself for
// 冲锋眩晕 and 快速装填), they act only through the skills that read them.
//   冲锋强化  the charge's boosted attack × (1 + parameter 1) again          (wall; read by 冲锋)
//   冲锋眩晕  every target of the owner's blows skips parameter 1 rounds    (role; read by 冲锋)
//   反伤强化  thorns deal parameter 1 more                                  (wall; read by 反伤)
//   女神之泪  revival takes fallen roles of any rarity                      (player's wall; read by 复活)
//   溅射增加  splash reaches parameter 1 cells further (kept in intValue)    (wall; read by 溅射)
//   烈酒      courage gives parameter 1 more                                (wall; read by 壮胆)
//   重击强化  the stun chance × (1 + parameter 1)                            (wall; read by 概率眩晕)
//   快速装填  crossbow and splash reload parameter 1 rounds faster          (role; read by 弩箭, 溅射)
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 冲锋强化 : public BaseSkill {
    WK_SKILL(冲锋强化)
};

class 冲锋眩晕 : public BaseSkill {
    WK_SKILL(冲锋眩晕)
};

class 反伤强化 : public BaseSkill {
    WK_SKILL(反伤强化)
};

class 女神之泪 : public BaseSkill {
    WK_SKILL(女神之泪)
};

class 溅射增加 : public BaseSkill {
    WK_SKILL(溅射增加)

public:
    // intValue = parameter 1.
    void Init() override { intValue = ParamInt(1); }
};

class 烈酒 : public BaseSkill {
    WK_SKILL(烈酒)
};

class 重击强化 : public BaseSkill {
    WK_SKILL(重击强化)
};

class 快速装填 : public BaseSkill {
    WK_SKILL(快速装填)
};

}  // namespace game::skill
