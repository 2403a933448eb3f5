#pragma once
// A role card: a hero, an enemy or a wall.
//
// The table fields come first, in the order of the role table; the run-time
// fields after them are what a battle changes on its own copy of the record
// (every lookup hands out a fresh record, so a role's changes never reach the
// table). Text fields a row leaves out are empty; map fields it leaves out are
// absent.
#include <string>
#include <tuple>

#include "data/records/BaseData.h"
#include "platform/Saturating.h"

namespace game::data {

struct RoleData : BaseData {
    // --- table fields ---
    std::string string_bullet;    // projectile look of this role's attacks
    int int_health = 0;           // base health (shield in front of the attack)
    int int_sell = 0;             // coins paid to remove the card from a battle
    int int_rare = 0;             // rarity 1 to 5
    int int_att = 0;              // base attack (the wall: its attack pool)
    int int_coin = 0;             // base coin production per production phase
    int int_cost = 0;             // shop price in coins
    int int_durability = 0;       // base durability
    std::string string_levelUp;   // RoleLevelData id with this card's level steps
    std::string string_artifact;  // SkillData id this role brings into the artifact offer
    int skill = 1;                // number of unlocked skill slots
    TableMap<int, std::string> map_skill;          // slot number -> SkillData id
    TableMap<std::string, std::string> map_upgrade;  // upgrade rules of the upgrade skill
    TableMap<std::string, std::string> map_tag;      // tag key -> tag word
    float int_scale = 0;          // picture scale, applied when above 0
    int int_att1 = 0;             // attack added per level step
    int int_coin1 = 0;            // coin production added per level step
    int int_health1 = 0;          // health added per level step

    // --- run-time fields ---
    int faith = 0;        // faith points
    int belief = 0;       // belief points
    int durability = 0;   // change of durability relative to int_durability
    int attack = 0;       // change of the current attack relative to the base (negative after damage)
    int health = 0;       // change of health relative to int_health
    int coin = 0;         // permanent coin bonus
    int coinBuff = 0;     // coin bonus of the current production
    int attackBuff = 0;   // attack bonus of the current attack sequence
    int attackExtra = 0;  // permanent attack bonus
    OrderedMap<std::string, int> skillExtras;  // per-skill counters kept on the role

    // --- run-time arithmetic ---
    // A role's attack is also its life: a blow is taken first from the health, which works as a
    // shield in front of the attack, and what is left lowers the attack. A role whose current
    // attack is 0 or less is beaten. None of these allocates.

    // attack + attackBuff + int_att + attackExtra: the current attack and remaining life.
    [[nodiscard]] int GetAttack() const { return platform::SaturatingSum(attack, attackBuff, int_att, attackExtra); }
    // int_att + attackBuff + attackExtra: the attack when undamaged.
    [[nodiscard]] int GetMaxAttack() const { return platform::SaturatingSum(int_att, attackBuff, attackExtra); }
    [[nodiscard]] int GetAttackNoBuff() const { return platform::SaturatingAdd(int_att, attackExtra); }
    // health + int_health: the current shield.
    [[nodiscard]] int GetHealth() const { return platform::SaturatingAdd(health, int_health); }
    [[nodiscard]] int GetAttackAndHealth() const { return platform::SaturatingAdd(GetAttack(), GetHealth()); }
    // coin + coinBuff + int_coin: the coin yield of this production.
    [[nodiscard]] int GetCoin() const { return platform::SaturatingSum(coin, coinBuff, int_coin); }
    [[nodiscard]] int GetCoinNoBuff() const { return platform::SaturatingAdd(coin, int_coin); }
    [[nodiscard]] int GetDurability() const { return durability + int_durability; }
    // Adds l levels of growth to the base values of this copy.
    void OnLevel(int l);
    // Ends the attack-sequence and production buffs; a positive attack buff first repairs
    // damage, but never lifts attack above 0.
    void ClearBuff();
    // Lowers the attack directly; whether the role still has attack left.
    bool SubCurAttack(int value);
    // Lowers the shield only; returns the part of the blow the shield could not take (0 while it holds).
    int SubCurHealth(int value);
    // Takes a blow: shield first, the rest from the attack. Whether the role still has attack left.
    bool DropHp(int value);

    // Only the table fields are read from rows.
    static constexpr auto Fields() {
        return std::tuple_cat(
            BaseData::Fields(),
            std::make_tuple(Field("string_bullet", &RoleData::string_bullet),
                            Field("int_health", &RoleData::int_health), Field("int_sell", &RoleData::int_sell),
                            Field("int_rare", &RoleData::int_rare), Field("int_att", &RoleData::int_att),
                            Field("int_coin", &RoleData::int_coin), Field("int_cost", &RoleData::int_cost),
                            Field("int_durability", &RoleData::int_durability),
                            Field("string_levelUp", &RoleData::string_levelUp),
                            Field("string_artifact", &RoleData::string_artifact), Field("skill", &RoleData::skill),
                            Field("map_skill", &RoleData::map_skill), Field("map_upgrade", &RoleData::map_upgrade),
                            Field("map_tag", &RoleData::map_tag), Field("int_scale", &RoleData::int_scale),
                            Field("int_att1", &RoleData::int_att1), Field("int_coin1", &RoleData::int_coin1),
                            Field("int_health1", &RoleData::int_health1)));
    }
};

}  // namespace game::data
