#pragma once
// Card collection tables: copies needed per card level ("CardLevelData"),
// card groups ("ListData") and the daily rate-up cycle ("UpRandomData").
#include <string>
#include <tuple>

#include "data/records/BaseData.h"

namespace game::data {

struct CardLevelData : BaseData {
    TableMap<int, int> map_level;  // card level -> copies consumed to reach it

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("map_level", &CardLevelData::map_level)));
    }
};

struct ListData : BaseData {
    int help_num1 = 0;                    // sort key in the deck view
    TableMap<int, std::string> map_role;  // position -> role id

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("help_num1", &ListData::help_num1),
                                                                  Field("map_role", &ListData::map_role)));
    }
};

struct UpRandomData : BaseData {
    TableMap<int, std::string> map_list;  // position -> card group id, one position per day

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("map_list", &UpRandomData::map_list)));
    }
};

}  // namespace game::data
