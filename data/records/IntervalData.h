#pragma once
// The pacing of a battle state (table "IntervalData"; the id is the state's object name).
#include <tuple>

#include "data/records/BaseData.h"

namespace game::data {

struct IntervalData : BaseData {
    float float_interval = 0;  // spacing between successive roles' skills
    float float_end = 0;       // extra time added to the state's timer
    float float_change = 0;    // pause between the two camps of a pass

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(),
                              std::make_tuple(Field("float_interval", &IntervalData::float_interval),
                                              Field("float_end", &IntervalData::float_end),
                                              Field("float_change", &IntervalData::float_change)));
    }
};

}  // namespace game::data
