#pragma once
// The skills a granter has created on other roles: what every granting skill
// keeps so that it gives no role a second copy while the first lives, and
// takes its grants back when the battle ends or the granter goes.
#include <string>
#include <vector>

#include "platform/Handle.h"

namespace game {
class Hero;
}

namespace game::skill {

class BaseSkill;
class IExtraSkill;

class GrantList {
public:
    // The granted skills, in the order they were created (some may be gone since).
    std::vector<platform::Ref<BaseSkill>> skills;

    // Whether some existing skill of `hero`'s controller is one of this list's.
    [[nodiscard]] bool Has(const Hero* hero) const;
    // Creates the skill record `skillId` on `hero` and remembers it; null when the role is gone or dead, the
    // id names no skill row or its class cannot be made.
    BaseSkill* Grant(Hero* hero, const std::string& skillId);
    // Deletes every granted skill that still exists, and forgets them all.
    void DeleteAll();

    // Offers every role of `granter`'s camp (the role manager's list, in order) to `to`'s DealExtraSkill.
    static void OfferSide(const BaseSkill& granter, IExtraSkill& to);
};

}  // namespace game::skill
