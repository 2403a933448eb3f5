/*
 * Prices the shop's offers and refreshes, reads the skills on the player's wall that change those
 * prices, and rolls a row of offers. Nothing is cached between calls: prices depend only on their
 * arguments, the wall helpers look their skill up afresh each time, and a roll learns about the
 * battle through ShopRollInput. Use is the one function here that spends something, taking one
 * from a skill's intValue.
 */
#include "ui/battle/ShopRules.h"

#include <algorithm>
#include <cmath>

#include "data/records/TagWords.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/artifact/ShopPassives.h"
#include "skills/framework/SkillController.h"

namespace game {

using data::RoleRecord;

// 1. Prices and labels -------------------------------------------------------------------

OfferPrice PriceOffer(int cost, int discount, bool free) {
    if (free) return {0, FreeLabel};
    // With cost 30 and discount 10 the price is 20 and the label reads 30 followed by a green
    // (-10). With cost 5 and discount 8 the price stops at 0, so the saving shown is 5, not 8.
    const int price = static_cast<int>(std::lround(std::max(0.0, static_cast<double>(cost) - discount)));
    OfferPrice out{price, std::to_string(cost)};
    if (price < cost)
        out.label += "<size=20><color=#00ff00>(-" + std::to_string(cost - price) + ")</color></size>";
    return out;
}

int RefreshPrice(int flushNum, int basePrice, int surcharge) { return flushNum * basePrice + surcharge; }

// 2. The wall's shop artifacts -------------------------------------------------------------

namespace {
skill::SkillController* PlayerWallSkills() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    const Wall* wall = mgr ? mgr->wall.Get() : nullptr;
    return wall ? wall->skill.Get() : nullptr;
}
}  // namespace

skill::BaseSkill* WallShopSkills::Find(const std::string& type) {
    const skill::SkillController* skills = PlayerWallSkills();
    return skills ? skills->GetClass({type}) : nullptr;
}

int WallShopSkills::Count(const std::string& type) {
    const skill::BaseSkill* s = Find(type);
    return s ? s->intValue : 0;
}

bool WallShopSkills::Use(const std::string& type) {
    skill::BaseSkill* s = Find(type);
    // Refusing a count of 0 or less keeps intValue from going negative, and the false result lets
    // callers fall back to coins.
    if (!s || s->intValue <= 0) return false;
    --s->intValue;
    return true;
}

int WallShopSkills::Discount() {
    const skill::SkillController* skills = PlayerWallSkills();
    const skill::打折* discount = skills ? skills->Get<skill::打折>() : nullptr;
    return discount ? discount->GetCount() : 0;
}

int WallShopSkills::RefreshSurcharge() {
    const skill::BaseSkill* s = Find("商店刷新");
    return s ? s->ParamInt(1) : 0;
}

int WallShopSkills::DestinyCopies() { return Count("命运卡牌"); }

// 3. The roll --------------------------------------------------------------------------------

bool IsHeroTaken(const std::string& name, const std::vector<RoleRecord>& cards, const std::vector<RoleRecord>& dead) {
    // Name and tag must both match, so an ordinary card that shares the name does not count. The
    // tag's value is compared, whatever its key.
    const auto isHero = [&](const RoleRecord& r) {
        if (!r || r->string_name != name || !r->map_tag) return false;
        return std::any_of(r->map_tag->begin(), r->map_tag->end(),
                           [](const auto& e) { return e.second == data::TagWords::Hero; });
    };
    return std::any_of(cards.begin(), cards.end(), isHero) || std::any_of(dead.begin(), dead.end(), isHero);
}

std::vector<RoleRecord> RollOffers(const ShopRollInput& input) {
    std::vector<RoleRecord> offered;
    if (!input.pool || !input.drawRare) return offered;
    const auto& pool = *input.pool;

    std::vector<int> rarities;
    for (int r = 1; r <= 5; ++r)
        if (pool.contains(r)) rarities.push_back(r);
    // Stands in for a drawn rarity the pool does not have. It starts at 1 even if the pool lacks
    // that too; the miss this causes then picks one from rarities.
    int fallback = 1;

    for (int slot = 0; slot < input.count; ++slot) {
        int misses = 0;
        for (;;) {
            // After too many misses the slot stops trusting the row's weights and takes the fallback.
            int r = misses < MaxRareDraws ? input.drawRare() : fallback;
            if (!pool.contains(r)) r = fallback;

            std::vector<RoleRecord> candidates;
            if (auto list = pool.find(r); list != pool.end())
                for (const RoleRecord& record : list->second) {
                    if (!record) continue;
                    if (std::find(offered.begin(), offered.end(), record) != offered.end()) continue;
                    if (input.heroTaken && input.heroTaken(record->string_name)) continue;
                    candidates.push_back(record);
                }

            if (candidates.empty()) {
                // The rarity is gone for the later slots as well, and fallback is picked anew from
                // what remains. Once misses reaches MaxRareDraws, each further miss therefore
                // removes one more rarity, which is what ends the loop.
                std::erase(rarities, r);
                if (rarities.empty()) return offered;
                fallback = rarities[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(rarities.size())))];
                ++misses;
                continue;
            }

            if (input.destinyCopies > 0 && input.isOwnCard) {
                // The size is fixed first because the loop appends to the vector it walks;
                // otherwise the copies would be copied in turn. With 4 candidates, one of them an
                // own card, and 2 copies, that card fills 3 of 6 entries instead of 1 of 4.
                const size_t n = candidates.size();
                for (size_t i = 0; i < n; ++i)
                    if (input.isOwnCard(candidates[i]->id)) {
                        const RoleRecord copy = candidates[i];
                        candidates.insert(candidates.end(), static_cast<size_t>(input.destinyCopies), copy);
                    }
            }
            offered.push_back(candidates[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(candidates.size())))]);
            break;
        }
    }
    return offered;
}

}  // namespace game
