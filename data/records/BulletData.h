#pragma once
// The look of a projectile (table "BulletData").
//
// Only the table fields live here; what a projectile carries in flight
// (landing actions, attacker values, target) belongs to the projectile code,
// which starts from a copy of this record.
#include <string>
#include <tuple>

#include "data/records/BaseData.h"

namespace game::data {

struct BulletData : BaseData {
    int int_damage = 0;         // overwritten with the hit's damage when a projectile is made
    float float_speed = 0;      // multiplies the flight speed
    int int_turnSpeed = 0;      // not read
    std::string string_color;   // trail start colour, six hex digits without "#"
    float float_trail = 0;      // multiplies the trail's duration
    float float_size = 0;       // multiplies the projectile's scale
    int help_num1 = 0;          // numeric projectile id (DataMgr::GetBulletData)

    static constexpr auto Fields() {
        return std::tuple_cat(
            BaseData::Fields(),
            std::make_tuple(Field("int_damage", &BulletData::int_damage),
                            Field("float_speed", &BulletData::float_speed),
                            Field("int_turnSpeed", &BulletData::int_turnSpeed),
                            Field("string_color", &BulletData::string_color),
                            Field("float_trail", &BulletData::float_trail),
                            Field("float_size", &BulletData::float_size),
                            Field("help_num1", &BulletData::help_num1)));
    }
};

}  // namespace game::data
