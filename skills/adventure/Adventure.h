#pragma once
// 冒险 (adventure): the roles in range tagged parameter 5 may set out. Each
// one stays home when the chance draw is below parameter 1; otherwise it
// comes back, with an even chance, with attack (from the lowest gain up to
// parameter 2 more, exclusive) or coin (up to parameter 3 more), for good; and
// unless the second draw is below parameter 4 it is hurt on the way and loses
// parameter 6 durability. The lowest gain is 1, or parameter 1 + 1 of the
// owner's 冒险强化. While the side's wall holds a 冒险禁令 (adventure ban), only
// the role it names may go, and only on the adventure it names.
#include <utility>
#include <vector>

#include "data/records/AdventureData.h"
#include "platform/Handle.h"
#include "skills/economy/AreaSkill.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 冒险 : public AreaSkill {
    WK_SKILL(冒险)

public:
    // Who may go: the roles in range with the tag, as far as a ban on the side's wall allows.
    bool CanDeal() override;
    // Every target that goes is given its find and its wound now.
    void Deal() override;
    // The tip over a role that stayed home.
    static constexpr const char* StayedHome = "留守";

    // Each role shows where it went (the adventure's name, or 留守) and what it brought back and lost.
    void Show() override;

    // The lowest gain of an adventure: 1, or 冒险强化's parameter 1 + 1.
    [[nodiscard]] int LowestGain() const;
    // What each role that set out in the last Deal brought back, in order; the roles that stayed home
    // have no entry.
    [[nodiscard]] const std::vector<std::pair<platform::Ref<Hero>, data::AdventureData>>& Adventures() const {
        return _adventures;
    }
    // The record of one role in the last Deal; null when it stayed home.
    [[nodiscard]] const data::AdventureData* AdventureOf(const Hero* hero) const;

private:
    std::vector<std::pair<platform::Ref<Hero>, data::AdventureData>> _adventures;
};

}  // namespace game::skill
