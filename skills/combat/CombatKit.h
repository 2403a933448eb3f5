#pragma once
// What the combat skills share: the owner's attack skill, its side's wall and
// the markers held there, the extra hits they deal outside the plain
// exchange, and the tips and badges they show.
//
// An extra hit goes through the defender's own damage taking (被击.OnDamage):
// the defender's reductions apply and it may die, but nobody bears it and it
// starts no counterattack. The damage is applied at once; the returned shot
// carries its display, flown to the defender later or struck at once.
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "roles/bullets/BulletData.h"
#include "kit/framework/TipType.h"

namespace game {
class Hero;
}

namespace game::skill {

class BaseSkill;
class 攻击;

namespace CombatKit {

// The role is there and not dead.
[[nodiscard]] bool Alive(const Hero* hero);
// The role's built-in attack skill, or null.
[[nodiscard]] 攻击* AttackOf(const Hero* hero);
// The wall of the role's side: the player's wall for a player role, the enemy boss otherwise.
[[nodiscard]] Hero* WallOf(const Hero* hero);
// The first usable skill of class `className` (or of a kind of it) on the role, or null.
[[nodiscard]] BaseSkill* Holds(const Hero* hero, std::string_view className);
// The same on the wall of the role's side.
[[nodiscard]] BaseSkill* WallHolds(const Hero* hero, std::string_view className);
// Parameter 1 of a marker found with Holds or WallHolds; 0 when it was not found.
[[nodiscard]] int MarkerInt(const BaseSkill* marker);
[[nodiscard]] float MarkerFloat(const BaseSkill* marker);

// A hit of `owner` on `target` with the owner's attack damage (its damage function).
[[nodiscard]] BulletRecord ExtraHit(Hero& owner, Hero& target);
// A hit of `owner` on `target` with a fixed damage.
[[nodiscard]] BulletRecord FixedHit(Hero& owner, Hero& target, int damage);
// Flies the shot from `from` to `target`; a kind without a template lands at once.
void FlyHit(Hero& owner, Hero& target, const BulletRecord& shot, platform::Vec3 from);
// Shows the shot on `target` at once, without a flight and without running its actions.
void StrikeAtOnce(Hero& owner, Hero& target, const BulletData& shot);

// The skill's name over the role (a text tip).
void NameTip(Hero& hero, const std::string& name);
// A marker's display name over the role (its class name when its record has none).
void MarkerNameTip(Hero& over, const BaseSkill& marker);
// A number tip over the role.
void NumberTip(Hero& hero, int value, TipType type);
// The role's current attack in its value badge.
void Badge(Hero& hero);
// The display of an attack-round gain: the skill's base show, the gain as an attack tip, the badge.
void ShowGain(BaseSkill& skill, int value);

// After a shot that reloads for `rounds` attack rounds (fewer by the owner's 快速装填): the owner's attack
// cools down for that many rounds more.
void Reload(BaseSkill& skill, int rounds);

// value truncated toward zero after a single-precision product.
[[nodiscard]] int Truncate(float value);

}  // namespace CombatKit
}  // namespace game::skill
