#pragma once
// Rarity weights: the shop's (table "ShopData"), the artifact offer's (table
// "RollData") and the reward draws of role cards (table "CardRollData").
#include <string>
#include <tuple>

#include "data/records/BaseData.h"

namespace game::data {

struct ShopData : BaseData {
    TableMap<int, int> map_rare;  // rarity 1 to 5 -> weight

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("map_rare", &ShopData::map_rare)));
    }
};

struct RollData : BaseData {
    TableMap<int, int> map_rare;  // rarity 1 to 5 -> weight

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("map_rare", &RollData::map_rare)));
    }
};

struct CardRollData : BaseData {
    int int_num = 0;                        // number of cards drawn
    TableMap<int, int> map_rare;            // rarity -> weight
    TableMap<std::string, int> map_list;    // card group id -> flag (above 0: supplies roles)
    std::string string_up;                  // set: the draw names its rate-up group

    static constexpr auto Fields() {
        return std::tuple_cat(
            BaseData::Fields(),
            std::make_tuple(Field("int_num", &CardRollData::int_num), Field("map_rare", &CardRollData::map_rare),
                            Field("map_list", &CardRollData::map_list),
                            Field("string_up", &CardRollData::string_up)));
    }
};

}  // namespace game::data
