#pragma once
// Small modifiers that carry a rule of their own.
//   宝石      (gem) a player's role that, when its trigger fires and its chance draw is not above
//             parameter 1 (plus the 优质矿 of the player's wall), pops parameter 2 silver;
//   老油条    (old hand) while its chance draw is below parameter 1, the role's durability bar does not
//             wear (the bar asks it first); each save shows the skill's name;
//   耐久增加  (durability up) the role's durability is larger by parameter 1 from its creation;
//   狼强化    (wolf, enhanced) at the end of the move phase, the skills named parameter 2 and parameter 3
//             of every other role of the side reach parameter 1 cells further for this battle.
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 宝石 : public BaseSkill {
    WK_SKILL(宝石)

public:
    // The owner lives, is the player's, and the draw is not above the chance.
    bool CanDeal() override;
    // The name, then a coin tip of parameter 2 whose coin pays that much silver.
    void Show() override;
    // The chance: parameter 1 plus parameter 1 of the player's wall's 优质矿.
    [[nodiscard]] float Chance() const;
};

class 老油条 : public BaseSkill {
    WK_SKILL(老油条)

public:
    // The owner lives and the draw is below parameter 1; a yes shows the skill's name over the role.
    bool CanDeal() override;
};

class 耐久增加 : public BaseSkill {
    WK_SKILL(耐久增加)

public:
    // Adds parameter 1 to the owner's durability, with a durability tip, and redraws its bars.
    void Init() override;
};

class 狼强化 : public BaseSkill {
    WK_SKILL(狼强化)

public:
    // intValue = parameter 1 (the cells added).
    void Init() override;
    void BarrierStart() override;
};

}  // namespace game::skill
