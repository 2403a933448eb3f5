/*
 * Explains in words which targets a role's hunting and companion skills pick, with the limits
 * worked out for that role. Of walks the unlocked skill slots, LineOf words each skill by its
 * type, and the small helpers read the skill's numbered parameters and tag names. Strength matters
 * only to the type that compares attack; two others compare rarity.
 */
#include "ui/battle/display/HuntLine.h"

#include <cmath>

#include "data/DataMgr.h"
#include "data/records/RoleData.h"
#include "data/records/SkillData.h"
#include "data/records/TableText.h"
#include "roles/Hero.h"
#include "skills/hunt/HuntKit.h"

namespace game::HuntLine {
namespace hunt_line_detail {

std::string Param(const data::SkillData& skill, int n) {
    const std::string* text = skill.map_num ? skill.map_num->Get(n) : nullptr;
    return text ? *text : std::string();
}

int ParamInt(const data::SkillData& skill, int n) {
    // A missing number counts as 0, so a limit computed from it is simply not lowered.
    return data::TableText::IntAt(skill.map_num, n).value_or(0);
}

// A tag word as the player reads it: its chip's name, or the word itself.
std::string TagName(const std::string& word) {
    auto tag = data::DataMgr::GetTagData(word);
    return tag && !tag->string_name.empty() ? tag->string_name : word;
}

// The hunter's strength as the hunt counts it: the role's own when on the board, otherwise the record's
// unbuffed attack times the factor of a 专业猎手 in its unlocked slots.
float Strength(const data::RoleData& data, const Hero* hero) {
    // On the board the hunt's own calculation is used, so the text and the rule agree.
    if (hero && hero->data) return skill::HuntKit::HunterStrength(*hero);
    float strength = static_cast<float>(data.GetAttackNoBuff());
    if (data.map_skill)
        for (const auto& [slot, id] : *data.map_skill) {
            auto row = data::DataMgr::GetSkillData(id);
            // Locked slots add nothing, several matching skills multiply together, and an
            // unreadable factor leaves the strength as it is.
            if (row && slot <= data.skill && row->string_type == "专业猎手")
                strength *= data::TableText::Float(Param(*row, 1)).value_or(1);
        }
    return strength;
}

std::string LineOf(const data::SkillData& skill, const data::RoleData& data, const Hero* hero) {
    const std::string& type = skill.string_type;
    const std::string name = skill.string_name + "：";
    if (type == "狩猎2") {
        // The strength is rounded down before the margin comes off: attack 5 with factor 1.5 gives
        // 7.5, then 7, and a margin of 2 leaves 5.
        const int most = static_cast<int>(std::floor(Strength(data, hero))) - ParamInt(skill, 3);
        return name + "猎取带" + TagName(Param(skill, 4)) + "标签、[攻击]（不计临时加成）不高于" +
               std::to_string(most) + "的角色（比自己至少低" + Param(skill, 3) + "）";
    }
    if (type == "狩猎")
        return name + "猎取带" + TagName(Param(skill, 4)) + "和" + TagName(Param(skill, 5)) + "标签、[稀有度]不高于" +
               std::to_string(data.int_rare - ParamInt(skill, 3)) + "的角色";
    if (type == "围猎")
        return name + "撕咬带" + TagName(Param(skill, 1)) + "和" + TagName(Param(skill, 2)) + "、不带" +
               TagName(Param(skill, 3)) + "标签的角色，每只-" + Param(skill, 4) + "[耐久]";
    if (type == "圈养")
        return name + "圈走带" + TagName(Param(skill, 1)) + "和" + TagName(Param(skill, 2)) + "标签、[稀有度]不高于" +
               std::to_string(data.int_rare - ParamInt(skill, 4)) + "的角色";
    if (type == "治疗") return name + "照看带" + TagName(Param(skill, 2)) + "标签的角色";
    if (type == "三人行") return name + "向带" + TagName(Param(skill, 2)) + "标签的最强同伴学习";
    // Any other type yields an empty line, which Of leaves out; a new type needs its own branch
    // above to be shown.
    return {};
}

}  // namespace hunt_line_detail

std::string Of(const data::RoleData& data, const Hero* hero) {
    std::string out;
    if (!data.map_skill) return out;
    for (const auto& [slot, id] : *data.map_skill) {
        if (slot > data.skill) continue;
        auto row = data::DataMgr::GetSkillData(id);
        if (!row) continue;
        const std::string line = hunt_line_detail::LineOf(*row, data, hero);
        // Each line brings its own leading break, so the result can be appended to text that does
        // not end in one.
        if (!line.empty()) out += "\n<color=#7BED9F>" + data::DataMgr::GetTransText(line) + "</color>";
    }
    return out;
}

}  // namespace game::HuntLine
