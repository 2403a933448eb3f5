#pragma once
// What the believers' skills share. Two numbers of a role's record carry its
// faith: `faith`, its devotion, which decides its believer rank and how much it
// may give at once, and `belief`, the faith it has stored, shown in its coin
// label. A role is a believer while its tags hold a believer rank under the key
// "信徒标签" (the rank's tag row names the rank's 信徒标签 skill row).
//
// The base gives the believers in range with the owner, the enemies of the
// owner's side, the label that shows stored belief, and the two steps every
// conversion takes: enlisting a role at the first rank and letting it climb.
#include <functional>
#include <string>
#include <vector>

#include "data/records/TagWords.h"
#include "platform/Handle.h"
#include "skills/economy/AreaSkill.h"

namespace game::skill {

class 信徒标签;

class FaithSkill : public AreaSkill {
public:
    // The tag key of a believer rank, and the tag id of the first rank.
    static constexpr const char* BelieverKey = data::TagWords::BelieverKind;
    static constexpr const char* FirstRank = data::TagWords::FirstBeliever;

    // The roles in range followed by the owner (once, even when the range holds its own cell).
    [[nodiscard]] std::vector<platform::Ref<Hero>> BelieversInRange();
    // targets = the believers in range (owner included) for which `keep` holds, in order; true when any is left.
    bool KeepBelievers(const std::function<bool(Hero&)>& keep);
    // The sum of the targets' stored belief.
    [[nodiscard]] int TargetsBelief();
    // The owner's enemies, dead or alive: the enemy board for a player's role, the player's roles otherwise.
    [[nodiscard]] std::vector<platform::Ref<Hero>> Enemies() const;

    // A role's devotion and stored belief (0 without a record).
    [[nodiscard]] static int Faith(const Hero& hero);
    [[nodiscard]] static int Belief(const Hero& hero);
    // The role's coin label reads its stored belief.
    static void LabelBelief(Hero& hero);
    // The role's usable believer skill, or null.
    [[nodiscard]] static 信徒标签* BelieverOf(const Hero& hero);
    // Makes the role a believer of the first rank; nothing for a role that already is one.
    static void Enlist(Hero& hero);
    // A believer climbs as many ranks as its devotion allows.
    static void Climb(Hero& hero);
};

}  // namespace game::skill
