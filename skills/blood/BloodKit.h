#pragma once
// What the vampires' skills share: how strong a role counts in their strength
// comparisons, durability healed and shown, and the conversion that turns a
// role into another role on its cell.
//
// A role's strength is its attack without this round's buffs; a role holding
// 专业猎手 counts that attack parameter 1 times. Healing durability never goes
// beyond the role's full durability. A conversion is a role swap (the new role
// keeps the old one's earned coin, permanent attack and per-skill counters,
// takes its card's place in the run and plays the swap's display, the
// converting skill's name over it); the old role is removed all the same when
// no new role could be made.
#include <string>

#include "kit/framework/TipType.h"

namespace game {
class Hero;
}

namespace game::skill {

class BaseSkill;

namespace BloodKit {

// The tag value of a vampire: never converted or marked again.
inline constexpr const char* VampireTag = "vampire";

// The role's unbuffed attack, times 专业猎手 parameter 1 when the role holds one.
[[nodiscard]] float Strength(const Hero& hero);
// The role's unbuffed attack.
[[nodiscard]] int UnbuffedAttack(const Hero& hero);
// Whether the role is a vampire.
[[nodiscard]] bool IsVampire(const Hero& hero);
// The role gets k durability back, never above its full durability.
void Heal(Hero& hero, int k);
// A durability tip of n over the role, then its durability bar is redrawn.
void ShowDurability(Hero& hero, int n);
// An attack tip of n over the role, then its value badge shows its current attack.
void ShowAttack(Hero& hero, int n);
// Turns `target` into a new role of `roleId` on its cell, with `by`'s name over the new role. Returns the new
// role, or null (the target is then gone all the same, unless no row has the id).
Hero* Convert(const BaseSkill& by, Hero& target, const std::string& roleId);

}  // namespace BloodKit
}  // namespace game::skill
