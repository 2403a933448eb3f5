#pragma once
// Board levels (table "MapData"), their cells (table "PosData") and the
// offsets of each range ring (table "DirectionData").
#include <string>
#include <tuple>

#include "data/GridPoint.h"
#include "data/records/BaseData.h"

namespace game::data {

struct MapData : BaseData {
    int hp = 0;              // wall health gained on reaching this level
    int int_level = 0;       // board level (DataMgr::GetMapData)
    std::string string_shop; // ShopData id used by the shop at this level
    int price = 0;           // coins to raise the board from this level to the next
    int string_produce = 0;  // the wall's coin production at this level
    int string_field = 0;    // number of card places at this level

    static constexpr auto Fields() {
        return std::tuple_cat(
            BaseData::Fields(),
            std::make_tuple(Field("hp", &MapData::hp), Field("int_level", &MapData::int_level),
                            Field("string_shop", &MapData::string_shop), Field("price", &MapData::price),
                            Field("string_produce", &MapData::string_produce),
                            Field("string_field", &MapData::string_field)));
    }
};

// A cell of the player's board at a level.
struct PosData : BaseData {
    int level = 0;
    Vector2Int v_pos;

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(),
                              std::make_tuple(Field("level", &PosData::level), Field("v_pos", &PosData::v_pos)));
    }
};

// An offset reached within a range.
struct DirectionData : BaseData {
    int level = 0;
    Vector2Int v_pos;

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("level", &DirectionData::level),
                                                                  Field("v_pos", &DirectionData::v_pos)));
    }
};

}  // namespace game::data
