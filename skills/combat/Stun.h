#pragma once
// 概率眩晕 (chance stun): each hit of the owner's attack may stun its target,
// which then skips its next attack round. The chance is parameter 1 against a
// role tagged "hero" and parameter 2 against one tagged "boss" (others are
// never stunned), larger by the wall's 重击强化.
#include "skills/combat/AttackPlug.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 概率眩晕 : public AttackPlug {
    WK_SKILL(概率眩晕)

public:
    void Init() override;
    // The skill's name over the owner when the last hit stunned, and the stunned target is told.
    void Show() override;

    // The last hit stunned its target.
    bool _isDeal = false;
    platform::Ref<Hero> _stunned;

private:
    void TryStun(Hero* target);
};

}  // namespace game::skill
