#pragma once
// Attack gained by the owner for the current attack round (its attack buff,
// cleared when the round ends), each computed when the skill's trigger fires
// and shown as an attack tip. A bonus of 0 does not fire.
//   列阵      battle array: parameter 2 for every role in range named parameter 1.
//   强壮      strength: parameter 1 × the owner's attack.
//   抱团      huddle: parameter 1 for every role in range carrying both tags 2 and 3.
//   背水一战  last stand (player roles): the owner's attack × the share of its attack the player's wall
//             has lost.
//   血战      blood battle (player roles): the owner's attack × the share the wall has left.
//   魔法阵    magic circle: parameter 1 for every role in range named parameter 2.
#include <string>

#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

// A bonus for the round: CanDeal computes it into intValue, Deal adds it, Show tells it.
class RoundBonus : public BaseSkill {
public:
    // The owner lives and the bonus (intValue) is worth having.
    bool CanDeal() override;
    void Deal() override;
    void Show() override;

protected:
    // Computes intValue; whether the skill fires.
    virtual bool Compute() = 0;
    // How many roles in range (kept in `targets`) `match` accepts.
    template <class Match>
    int CountInRange(Match match);
    // The player's wall's current attack over its maximum; 1 without a wall.
    [[nodiscard]] static float WallShareLeft();
};

class 列阵 : public RoundBonus {
    WK_SKILL(列阵)
protected:
    bool Compute() override;
};

class 强壮 : public RoundBonus {
    WK_SKILL(强壮)
protected:
    bool Compute() override;
};

class 抱团 : public RoundBonus {
    WK_SKILL(抱团)
protected:
    bool Compute() override;
};

class 背水一战 : public RoundBonus {
    WK_SKILL(背水一战)
protected:
    bool Compute() override;
};

class 血战 : public RoundBonus {
    WK_SKILL(血战)
protected:
    bool Compute() override;
};

class 魔法阵 : public RoundBonus {
    WK_SKILL(魔法阵)
protected:
    bool Compute() override;
};

}  // namespace game::skill
