/*
 * Decides whether a mall item can be bought and records the purchase, working only on the config,
 * item, profile and time passed in. A purchase is Pay followed by Stamp: Pay takes the currencies
 * but leaves the count alone, so the limit is used up only by Stamp. Elapsed underlies the
 * cool-down check and the countdown, and it can write the item's date, which is why those take the
 * item as mutable.
 */
#include "ui/menu/mall/MallRules.h"

#include "data/profile/GameData.h"
#include "data/records/MallData.h"
#include "data/records/RollTables.h"
#include "frame/Utils.h"

namespace game {

std::string MallRules::Tip(Refusal refusal) {
    switch (refusal) {
        case Refusal::Limit: return "今日已达上限!";
        case Refusal::CoolDown: return "未冷却!";
        case Refusal::Gold: return "金币不足";
        case Refusal::Diamond: return "钻石不足";
        case Refusal::None: break;
    }
    return "";
}

bool MallRules::SoldOut(const data::MallData& config, const data::MallItemData& item) {
    return config.int_limit != -1 && item.count >= config.int_limit;
}

long long MallRules::Elapsed(data::MallItemData& item, Time now) {
    if (!item.date || item.date->empty()) item.date = kMinDate;
    const auto last = data::ParseInvariantTime(*item.date);
    // The minimum date is dereferenced directly, so kMinDate has to stay in a form
    // ParseInvariantTime can read.
    const auto from = last ? *last : *data::ParseInvariantTime(kMinDate);
    // In whole seconds: the minimum date lies beyond the range of the clock's own ticks.
    return (std::chrono::floor<std::chrono::seconds>(now) - from).count();
}

bool MallRules::CoolingDown(const data::MallData& config, data::MallItemData& item, Time now) {
    // With int_cd 600, 599 elapsed seconds still cool down and 600 do not.
    return Elapsed(item, now) < config.int_cd;
}

MallRules::Refusal MallRules::Pay(const data::MallData& config, data::MallItemData& item, data::GameData& profile,
                                  Time now) {
    if (SoldOut(config, item)) return Refusal::Limit;
    if (CoolingDown(config, item, now)) return Refusal::CoolDown;
    // A currency absent from map_cost is neither checked nor charged.
    if (const int* gold = config.map_cost ? config.map_cost->Get("gold") : nullptr) {
        if (profile.gold < *gold) return Refusal::Gold;
        profile.AddGold(-*gold);
    }
    if (const int* diamond = config.map_cost ? config.map_cost->Get("diamond") : nullptr) {
        if (profile.diamond < *diamond) return Refusal::Diamond;
        profile.AddDiamond(-*diamond);
    }
    return Refusal::None;
}

void MallRules::Stamp(data::MallItemData& item, bool isDeal, Time now) {
    item.count += 1;
    // Without the stamp no cool-down starts, so after the free chest the advert chest can be asked
    // for at once.
    if (isDeal) item.date = data::FormatInvariantTime(now);
}

std::string MallRules::CountLabel(const data::MallData& config, const data::MallItemData& item) {
    const int limit = config.int_limit;
    if (limit == -1) return "";
    // Limit 5 with count 2 gives "3/5"; count 5 gives the red zero and "/5".
    const std::string left = item.count == limit ? "<color=red>0</color>" : std::to_string(limit - item.count);
    return left + "/" + std::to_string(limit);
}

std::optional<std::string> MallRules::CountdownLabel(const std::string& key, const data::MallData& config,
                                                     data::MallItemData& item, Time now) {
    const long long elapsed = Elapsed(item, now);
    // Distinct from an empty label: MallView::UpdateTime stops its pass on nullopt but writes ""
    // to the row.
    if (SoldOut(config, item)) return std::nullopt;
    if (elapsed < config.int_cd) return Utils::GetTime(static_cast<int>(config.int_cd - elapsed));
    if (key == kChest && item.count > 0) return "广告获得";
    return "";
}

bool MallRules::FreeChestAvailable(const data::MallData& config, data::MallItemData& item, Time now) {
    return !SoldOut(config, item) && !CoolingDown(config, item, now);
}

std::string MallRules::EnsureRateUp(data::GameData& profile, const data::CardRollData& roll) {
    if (!profile.cardsRateUp) profile.cardsRateUp.emplace();
    if (const std::string* chosen = profile.cardsRateUp->Get(roll.id)) return *chosen;
    // A roll without groups stores nothing, so a later call can still pick a default.
    if (!roll.map_list || roll.map_list->empty()) return "";
    const std::string first = roll.map_list->begin()->first;
    (*profile.cardsRateUp)[roll.id] = first;
    return first;
}

}  // namespace game
