/*
 * Works out a role's attack, health, coin and durability totals from the split values in its
 * record, and applies damage and buffs to them. Damage is kept as an offset that may go negative:
 * int_health 8 with health -3 gives 5.
 */
#include "roles/RoleStats.h"

#include <algorithm>

namespace game::RoleStats {

int GetAttack(const data::RoleData& d) { return d.attack + d.attackBuff + d.int_att + d.attackExtra; }
int GetMaxAttack(const data::RoleData& d) { return d.int_att + d.attackBuff + d.attackExtra; }
int GetAttackNoBuff(const data::RoleData& d) { return d.int_att + d.attackExtra; }
int GetHealth(const data::RoleData& d) { return d.health + d.int_health; }
int GetAttackAndHealth(const data::RoleData& d) { return GetAttack(d) + GetHealth(d); }
int GetCoin(const data::RoleData& d) { return d.coin + d.coinBuff + d.int_coin; }
int GetCoinNoBuff(const data::RoleData& d) { return d.coin + d.int_coin; }
int GetDurability(const data::RoleData& d) { return d.durability + d.int_durability; }

void OnLevel(data::RoleData& d, int l) {
    d.int_att += d.int_att1 * l;
    d.int_coin += d.int_coin1 * l;
    d.int_health += d.int_health1 * l;
}

// Removing a buff first makes up damage already taken. With attack -5 and buff 3, attack becomes
// -2 and the total stays the same; with attack -2 it stops at 0.
void ClearBuff(data::RoleData& d) {
    if (d.attackBuff > 0) d.attack = std::min(d.attack + d.attackBuff, 0);
    d.coinBuff = 0;
    d.attackBuff = 0;
}

bool SubCurAttack(data::RoleData& d, int value) {
    d.attack -= value;
    return GetAttack(d) > 0;
}

int SubCurHealth(data::RoleData& d, int value) {
    const int rest = d.health - value;
    if (rest + d.int_health < 0) {
        const int overflow = value - (d.health + d.int_health);
        d.health = -d.int_health;
        return overflow;
    }
    d.health = rest;
    return 0;
}

// Health pays first and attack covers the shortfall: total health 3 against a value of 5 leaves
// health 0 and takes 2 from attack.
bool DropHp(data::RoleData& d, int value) {
    const int rest = d.health + d.int_health - value;
    if (rest >= 0) {
        d.health -= value;
        return true;
    }
    d.health = -d.int_health;
    d.attack += rest;
    return GetAttack(d) > 0;
}

}  // namespace game::RoleStats
