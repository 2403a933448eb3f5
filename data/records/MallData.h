#pragma once
// Mall items and chests (table "MallData").
#include <optional>
#include <string>
#include <tuple>

#include "data/records/BaseData.h"
#include "data/records/RewardItemData.h"

namespace game::data {

struct MallData : BaseData {
    int int_limit = 0;                           // purchases per day; -1 for no limit
    int int_cd = 0;                              // seconds between purchases
    TableMap<std::string, int> map_cost;         // price: "gold", "diamond"
    std::optional<RewardItemData> map_reward;    // what the item gives

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(),
                              std::make_tuple(Field("int_limit", &MallData::int_limit), Field("int_cd", &MallData::int_cd),
                                              Field("map_cost", &MallData::map_cost),
                                              Field("map_reward", &MallData::map_reward)));
    }
};

}  // namespace game::data
