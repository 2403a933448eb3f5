#pragma once
// 信仰守护 (faith guardian): its believers in range (itself included) give up
// to parameter 1 times their devotion of stored belief. For a player's
// guardian each point shields the player's wall for the battle; for an
// enemy's, each point shields the believer that gave it. The work happens in
// the display, one name tip per giving believer.
#include "skills/faith/FaithSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 信仰守护 : public FaithSkill {
    WK_SKILL(信仰守护)

public:
    void Deal() override {}
    void Show() override;

private:
    // What one believer gives (its stored belief, at most parameter 1 times its devotion); given and shown.
    void Take(Hero& owner, Hero& believer);
};

}  // namespace game::skill
