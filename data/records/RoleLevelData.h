#pragma once
// The level steps of a role card (referenced by `RoleData.string_levelUp`).
#include <optional>
#include <string>
#include <tuple>

#include "data/records/BaseData.h"

namespace game::data {

// One level step: "cost", "battle" or "produce" add `num` to the price, attack
// or production; "unlock2" and "unlock3" open the second and third skill slot;
// any other word does nothing.
struct RoleLevelItem {
    std::string type;
    int num = 0;

    static constexpr auto Fields() {
        return std::make_tuple(Field("type", &RoleLevelItem::type), Field("num", &RoleLevelItem::num));
    }
};

struct RoleLevelData : BaseData {
    std::optional<RoleLevelItem> map_level2;  // applied on reaching level 2
    std::optional<RoleLevelItem> map_level3;
    std::optional<RoleLevelItem> map_level4;
    std::optional<RoleLevelItem> map_level5;

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(),
                              std::make_tuple(Field("map_level2", &RoleLevelData::map_level2),
                                              Field("map_level3", &RoleLevelData::map_level3),
                                              Field("map_level4", &RoleLevelData::map_level4),
                                              Field("map_level5", &RoleLevelData::map_level5)));
    }
};

}  // namespace game::data
