#pragma once
// The rules of the mall, apart from its view: whether an item can be bought now (its daily limit, its
// cool-down since the last stamped purchase, its price in gold and diamonds), what a purchase records, and
// the labels of an item's purchases left and cool-down.
//
// An item's purchases are counted per day (the daily reset of the profile clears the counts) but its
// cool-down runs on the stamped time of its last purchase, so a cool-down goes on across a day change.
// Times are UTC, written and read in the game's general date-and-time format.
//
// Contents
//   Refusal             - why a purchase is refused, and its tip
//   SoldOut, Elapsed, CoolingDown, Pay, Stamp - a purchase, step by step
//   CountLabel, CountdownLabel, FreeChestAvailable, EnsureRateUp
#include <chrono>
#include <optional>
#include <string>

namespace game::data {
class GameData;
struct MallData;
struct MallItemData;
struct CardRollData;
}  // namespace game::data

namespace game {

class MallRules {
public:
    using Time = std::chrono::system_clock::time_point;

    // The mall key of the free chest.
    static constexpr const char* kChest = "chest";
    // The date an item without a stamped purchase counts from.
    static constexpr const char* kMinDate = "01/01/0001 00:00:00";

    enum class Refusal { None, Limit, CoolDown, Gold, Diamond };
    // The short tip of a refusal ("今日已达上限!", "未冷却!", "金币不足", "钻石不足"); empty for None.
    [[nodiscard]] static std::string Tip(Refusal refusal);

    // The item's limit is used up for today (an item with limit -1 never is).
    [[nodiscard]] static bool SoldOut(const data::MallData& config, const data::MallItemData& item);
    // Seconds from the item's last stamped purchase to `now`; an item without a date is first given the
    // minimum date (an unreadable date counts from it too).
    [[nodiscard]] static long long Elapsed(data::MallItemData& item, Time now);
    // The cool-down since the last stamped purchase has not run out.
    [[nodiscard]] static bool CoolingDown(const data::MallData& config, data::MallItemData& item, Time now);
    // Checks the limit and the cool-down, then pays the gold price and then the diamond price. The first
    // failing check is answered; gold already paid stays paid when the diamonds are short.
    static Refusal Pay(const data::MallData& config, data::MallItemData& item, data::GameData& profile, Time now);
    // Records a purchase: one more today; `isDeal` also stamps `now` (the free first chest does not).
    static void Stamp(data::MallItemData& item, bool isDeal, Time now);

    // Purchases left "L-C/L" ("<color=red>0</color>/L" when none is left); empty for an item without limit.
    [[nodiscard]] static std::string CountLabel(const data::MallData& config, const data::MallItemData& item);
    // The countdown of an item with a stamped purchase: the time left of its cool-down, else "广告获得" for
    // the chest once opened today, else empty. Nothing when the item is sold out.
    [[nodiscard]] static std::optional<std::string> CountdownLabel(const std::string& key, const data::MallData& config,
                                                                   data::MallItemData& item, Time now);
    // The free chest can be taken now: not sold out and not cooling down.
    [[nodiscard]] static bool FreeChestAvailable(const data::MallData& config, data::MallItemData& item, Time now);

    // The card group a roll raises: the profile's choice, set to the roll's first group when missing.
    // Empty when the roll has no group.
    static std::string EnsureRateUp(data::GameData& profile, const data::CardRollData& roll);
};

}  // namespace game
