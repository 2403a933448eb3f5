#pragma once
// What the hunters' skills share: the hunter's strength as the hunt compares
// it, the healing of worn durability, and the permanent gains the hunt gives
// its owner (attack or coin, counted at once and shown from the show queue).
#include "kit/framework/TipType.h"

namespace game {
class Hero;
}

namespace game::skill {

class BaseSkill;

namespace HuntKit {

// The role's unbuffed attack, times parameter 1 of its 专业猎手 when it holds one.
[[nodiscard]] float HunterStrength(const Hero& hunter);
// Heals the role's worn durability by k; durability never rises above its full value.
void HealDurability(Hero& hero, int k);
// Shows a heal of k: a durability tip of +k, then the durability bar is redrawn.
void ShowHeal(Hero& hero, int k);
// A permanent gain of the skill's owner: attack for TipType::Attack, coin for TipType::Coin (with the
// owner's 增益 bonus); nothing for 0.
void Gain(BaseSkill& skill, int value, TipType kind);
// Shows such a gain over the owner (nothing for 0 or less).
void ShowGain(BaseSkill& skill, int value, TipType kind);

}  // namespace HuntKit
}  // namespace game::skill
