/*
 * Applies level growth, damage and buff expiry to a role; damage accumulates in the offsets attack
 * and health, while only OnLevel changes the base values.
 */
#include "data/records/RoleData.h"

#include <algorithm>

namespace game::data {

void RoleData::OnLevel(int l) {
    using platform::SaturatingAdd;
    using platform::SaturatingMul;
    int_att = SaturatingAdd(int_att, SaturatingMul(int_att1, l));
    int_coin = SaturatingAdd(int_coin, SaturatingMul(int_coin1, l));
    int_health = SaturatingAdd(int_health, SaturatingMul(int_health1, l));
}

void RoleData::ClearBuff() {
    // Must run before attackBuff is zeroed: attack -30 with buff 20 becomes -10, so GetAttack()
    // stays the same.
    if (attackBuff > 0) attack = std::min(attack + attackBuff, 0);
    coinBuff = 0;
    attackBuff = 0;
}

bool RoleData::SubCurAttack(int value) {
    attack -= value;
    return GetAttack() > 0;
}

int RoleData::SubCurHealth(int value) {
    const int rest = health - value;
    if (rest + int_health < 0) {
        const int overflow = value - (health + int_health);
        // An offset of -int_health makes GetHealth() 0.
        health = -int_health;
        return overflow;
    }
    health = rest;
    return 0;
}

bool RoleData::DropHp(int value) {
    const int rest = health + int_health - value;
    if (rest >= 0) {
        health -= value;
        return true;
    }
    health = -int_health;
    // rest is negative here: shield 6 against a blow of 9 leaves -3.
    attack += rest;
    return GetAttack() > 0;
}

}  // namespace game::data
