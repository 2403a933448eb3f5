#pragma once
// The common head of every table record: its id, name, description and picture.
#include <string>
#include <tuple>

#include "data/records/Field.h"

namespace game::data {

struct BaseData {
    std::string id;           // row key, searched by every lookup by id
    std::string string_name;  // display name (roles: also the scene object's name; substitutions: the new text)
    std::string string_des;   // description, shown after text substitution (stages: the title)
    std::string path_image;   // picture name under the role or projectile picture folder

    static constexpr auto Fields() {
        return std::make_tuple(Field("id", &BaseData::id), Field("string_name", &BaseData::string_name),
                               Field("string_des", &BaseData::string_des),
                               Field("path_image", &BaseData::path_image));
    }
};

}  // namespace game::data
