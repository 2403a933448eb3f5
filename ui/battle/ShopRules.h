#pragma once
// The shop's rules without its views: the prices of an offer and of a
// refresh, the labels they show, the wall's artifacts the shop consults, and
// the roll that fills the row of offers from the battle's role pool.
//
// Contents
//   1. Prices and labels
//   2. The wall's shop artifacts
//   3. The roll
#include <functional>
#include <string>
#include <vector>

#include "data/DataMgr.h"

namespace game {

namespace skill {
class BaseSkill;
}

// 1. Prices and labels -------------------------------------------------------------------

// What an offer costs and what its price label reads.
struct OfferPrice {
    int price = 0;
    std::string label;
};

// The label every free price shows.
inline constexpr const char* FreeLabel = "免费";
// The tip of every purchase the coins do not cover.
inline constexpr const char* NoCoinTip = "银币不足";

// An offer of `cost` coins: free while free purchases are left; otherwise the cost less the discount,
// not below 0. A lower price shows the cost followed by the saving in green.
[[nodiscard]] OfferPrice PriceOffer(int cost, int discount, bool free);
// A refresh: the multiplier times the base price, plus the refresh artifact's surcharge.
[[nodiscard]] int RefreshPrice(int flushNum, int basePrice, int surcharge);

// 2. The wall's shop artifacts -------------------------------------------------------------

// The artifacts of the player's wall the shop reads, each found by its class name.
struct WallShopSkills {
    // The first skill of the player's wall of class `type` that can act now (it exists and its CanDeal()
    // holds), or null (no wall, no such skill).
    [[nodiscard]] static skill::BaseSkill* Find(const std::string& type);
    // `intValue` of the skill of class `type`, 0 without one.
    [[nodiscard]] static int Count(const std::string& type);
    // Uses one of the free uses a skill counts in `intValue`; false when none is left.
    static bool Use(const std::string& type);
    // Coins off every offer: GetCount() of the wall's 打折 (parameter 1 times the player's roles named
    // parameter 2); 0 without it.
    [[nodiscard]] static int Discount();
    // Coins added to every refresh (商店刷新: parameter 1); 0 without it.
    [[nodiscard]] static int RefreshSurcharge();
    // Extra copies of the battle's own cards among a roll's candidates (命运卡牌); 0 without it.
    [[nodiscard]] static int DestinyCopies();
};

// 3. The roll --------------------------------------------------------------------------------

// What a roll reads of the battle.
struct ShopRollInput {
    // Rarity -> role records of the battle's pool.
    const data::OrderedMap<int, std::vector<data::RoleRecord>>* pool = nullptr;
    // Number of offers wanted.
    int count = 0;
    // Draws a rarity with the weights of the shop row.
    std::function<int()> drawRare;
    // Whether a role name is a unique hero the battle already has (among its cards or its dead).
    std::function<bool(const std::string& name)> heroTaken;
    // Whether a role id is a card of the battle (for the destiny copies).
    std::function<bool(const std::string& id)> isOwnCard;
    // Extra copies of every own card among the candidates.
    int destinyCopies = 0;
};

// Draws the offers: one record per slot, never the same record twice in a roll and never a unique hero
// the battle has. A slot whose rarity has no candidate left drops that rarity from the roll and is filled
// again from a random remaining rarity; the roll ends early, with fewer offers, once no rarity is left.
// A slot whose rarity draw keeps landing on exhausted rarities stops drawing after `MaxRareDraws` misses
// and takes the remaining rarity chosen last, so a row weighted only on exhausted rarities still ends.
std::vector<data::RoleRecord> RollOffers(const ShopRollInput& input);
inline constexpr int MaxRareDraws = 20;

// Whether a name belongs to a unique hero (tag word "hero" in `map_tag`) among the battle's cards
// or its dead.
[[nodiscard]] bool IsHeroTaken(const std::string& name, const std::vector<data::RoleRecord>& cards,
                               const std::vector<data::RoleRecord>& dead);

}  // namespace game
