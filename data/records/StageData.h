#pragma once
// Waves (table "SceneData") and stages (table "SceneLevelData").
//
// A wave id has three parts joined by "_", the third being the wave number in
// its stage; a stage's first wave is its `string_scene` followed by "_1".
#include <optional>
#include <string>
#include <tuple>

#include "data/records/BaseData.h"
#include "data/records/RewardItemData.h"

namespace game::data {

struct SceneData : BaseData {
    TableMap<std::string, std::string> map_enemy;  // slot -> enemy role id (empty: skipped)
    TableMap<std::string, std::string> map_num;    // slot -> number of enemies (integer text)
    TableMap<std::string, std::string> map_level;  // slot -> level of those enemies (integer text)
    TableMap<std::string, std::string> map_att;    // not read
    std::string string_shop;      // set: ShopData id of the wave's first shop roll
    std::string string_artifact;  // RollData id of the artifact offer after the wave; empty for none
    bool bool_boss = false;       // a boss wave
    std::string string_next;      // next wave id, or "end"
    int help_num2 = 0;            // wave number

    static constexpr auto Fields() {
        return std::tuple_cat(
            BaseData::Fields(),
            std::make_tuple(Field("map_enemy", &SceneData::map_enemy), Field("map_num", &SceneData::map_num),
                            Field("map_level", &SceneData::map_level), Field("map_att", &SceneData::map_att),
                            Field("string_shop", &SceneData::string_shop),
                            Field("string_artifact", &SceneData::string_artifact),
                            Field("bool_boss", &SceneData::bool_boss), Field("string_next", &SceneData::string_next),
                            Field("help_num2", &SceneData::help_num2)));
    }
};

struct SceneLevelData : BaseData {
    std::string string_scene;    // prefix of the stage's wave ids
    std::string string_preview;  // previous stage id
    std::string string_next;     // next stage id
    std::string chat_start;      // ChatData id shown when the stage starts; empty for none
    std::string chat_success;    // ChatData id shown on the first win; empty for none
    int int_max = 0;             // number of waves
    std::optional<RewardItemData> map_win;     // reward for winning
    std::optional<RewardItemData> map_chest1;  // clearance reward
    std::optional<RewardItemData> map_chest2;  // no-damage reward

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(),
                              std::make_tuple(Field("string_scene", &SceneLevelData::string_scene),
                                              Field("string_preview", &SceneLevelData::string_preview),
                                              Field("string_next", &SceneLevelData::string_next),
                                              Field("chat_start", &SceneLevelData::chat_start),
                                              Field("chat_success", &SceneLevelData::chat_success),
                                              Field("int_max", &SceneLevelData::int_max),
                                              Field("map_win", &SceneLevelData::map_win),
                                              Field("map_chest1", &SceneLevelData::map_chest1),
                                              Field("map_chest2", &SceneLevelData::map_chest2)));
    }
};

}  // namespace game::data
