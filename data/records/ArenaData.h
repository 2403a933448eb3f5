#pragma once
// The arena: rank tiers ("ArenaData"), stars per reached wave ("Arena2Data")
// and snapshot levels by strength ("Arena3Data").
#include <string>
#include <tuple>

#include "data/records/BaseData.h"

namespace game::data {

struct ArenaData : BaseData {
    int int_battle = 0;         // not read
    int int_star = 0;           // rank stars needed to pass the tier
    int int_star1 = 0;          // star marks in the first row of the progress display
    int int_star2 = 0;          // star marks in the second row; 0 for none
    int int_star3 = 0;          // reward points per tier passed
    int int_level = 0;          // not read
    std::string string_chest;   // MallData id of a tier reward chest
    std::string string_chest2;  // MallData id of a second tier reward chest

    static constexpr auto Fields() {
        return std::tuple_cat(
            BaseData::Fields(),
            std::make_tuple(Field("int_battle", &ArenaData::int_battle), Field("int_star", &ArenaData::int_star),
                            Field("int_star1", &ArenaData::int_star1), Field("int_star2", &ArenaData::int_star2),
                            Field("int_star3", &ArenaData::int_star3), Field("int_level", &ArenaData::int_level),
                            Field("string_chest", &ArenaData::string_chest),
                            Field("string_chest2", &ArenaData::string_chest2)));
    }
};

struct Arena2Data : BaseData {
    int int_level = 0;  // wave number from which the row applies
    int int_star4 = 0;  // rank stars won (negative: lost) after an arena battle

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("int_level", &Arena2Data::int_level),
                                                                  Field("int_star4", &Arena2Data::int_star4)));
    }
};

struct Arena3Data : BaseData {
    int int_level = 0;   // snapshot level (also the snapshot sub-folder number)
    int int_battle = 0;  // strength needed for this level

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("int_level", &Arena3Data::int_level),
                                                                  Field("int_battle", &Arena3Data::int_battle)));
    }
};

}  // namespace game::data
