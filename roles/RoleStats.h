#pragma once
// The arithmetic over a role's run-time values.
//
// A role's attack is also its life: a blow is taken first from the health,
// which works as a shield in front of the attack, and what is left lowers the
// attack itself. A role whose current attack is 0 or less is beaten.
// Bonuses come in three lifetimes: permanent (attackExtra, coin), for the
// current attack sequence (attackBuff) and for the current production (coinBuff).
//
// These are the operations of RoleData, kept here while the record's header
// belongs to the table code; RoleData's own methods forward to them.
#include "data/records/RoleData.h"

namespace game::RoleStats {

// attack + attackBuff + int_att + attackExtra: the current attack and remaining life.
[[nodiscard]] int GetAttack(const data::RoleData& d);
// int_att + attackBuff + attackExtra: the attack when undamaged.
[[nodiscard]] int GetMaxAttack(const data::RoleData& d);
// int_att + attackExtra.
[[nodiscard]] int GetAttackNoBuff(const data::RoleData& d);
// health + int_health: the current shield.
[[nodiscard]] int GetHealth(const data::RoleData& d);
// GetAttack() + GetHealth().
[[nodiscard]] int GetAttackAndHealth(const data::RoleData& d);
// coin + coinBuff + int_coin: the coin yield of this production.
[[nodiscard]] int GetCoin(const data::RoleData& d);
// coin + int_coin.
[[nodiscard]] int GetCoinNoBuff(const data::RoleData& d);
// durability + int_durability.
[[nodiscard]] int GetDurability(const data::RoleData& d);

// Adds l levels of growth to the base values of this copy.
void OnLevel(data::RoleData& d, int l);
// Ends the attack-sequence and production buffs; a positive attack buff first
// repairs damage, but never lifts attack above 0.
void ClearBuff(data::RoleData& d);
// Lowers the attack directly; whether the role still has attack left.
bool SubCurAttack(data::RoleData& d, int value);
// Lowers the shield only; returns the part of the blow the shield could not take (0 while it holds).
int SubCurHealth(data::RoleData& d, int value);
// Takes a blow: shield first, the rest from the attack. Whether the role still has attack left.
bool DropHp(data::RoleData& d, int value);

}  // namespace game::RoleStats
