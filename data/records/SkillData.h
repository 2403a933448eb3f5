#pragma once
// A skill or artifact (table "SkillData") and what a tag word gives a role (table "TagData").
#include <string>
#include <tuple>

#include "data/records/BaseData.h"
#include "data/records/ESkillTrigger.h"

namespace game::data {

struct SkillData : BaseData {
    int int_rare = 0;                            // artifact rarity 1 to 5
    std::string string_type;                     // skill class name, created by name
    skill::ESkillTrigger tag_trigger = skill::ESkillTrigger::Count;  // event on which the skill fires
    int int_area = 0;                            // base range (0 or less: no range)
    TableMap<int, std::string> map_num;          // tuning values by position 1, 2, 3 ...
    std::string string_des2;                     // second description
    TableMap<int, std::string> link_num;         // role names linked to this skill
    TableMap<int, std::string> mix_num;          // role names that combine with this skill

    static constexpr auto Fields() {
        return std::tuple_cat(
            BaseData::Fields(),
            std::make_tuple(Field("int_rare", &SkillData::int_rare), Field("string_type", &SkillData::string_type),
                            Field("tag_trigger", &SkillData::tag_trigger), Field("int_area", &SkillData::int_area),
                            Field("map_num", &SkillData::map_num), Field("string_des2", &SkillData::string_des2),
                            Field("link_num", &SkillData::link_num), Field("mix_num", &SkillData::mix_num)));
    }
};

struct TagData : BaseData {
    std::string string_type;               // kind of tag ("信徒标签" replaces an existing believer tag)
    TableMap<int, std::string> map_num;    // tuning values of the tag's skill
    TableMap<int, std::string> skill_num;  // entry 1: SkillData id the tagged role receives

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(),
                              std::make_tuple(Field("string_type", &TagData::string_type),
                                              Field("map_num", &TagData::map_num),
                                              Field("skill_num", &TagData::skill_num)));
    }
};

}  // namespace game::data
