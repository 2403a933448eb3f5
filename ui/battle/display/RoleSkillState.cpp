/*
 * Turns the live skills of a battle role into display text. BoardRoleOf finds the role for a
 * record; the other three functions take such a role, walk its skill controller through EachSkill
 * and pick skills out by their record or their dynamic type. DetailText and Badges both build on
 * GrantedSkills, so the panel and the short line agree on what was granted. Nothing is cached, so
 * each call reads the skills as they are at that moment.
 */
#include "ui/battle/display/RoleSkillState.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/framework/SkillController.h"
#include "skills/strike/FirstStrike.h"
#include "skills/unique/Unique.h"
#include "ui/battle/display/LessonText.h"

namespace game::RoleSkillState {

namespace role_skill_state_detail {

// The skill's display name ("" for a built-in skill, which has no record of its own).
std::string NameOf(const skill::BaseSkill& s) { return s.data ? s.data->string_name : std::string(); }

// Whether the record's unlocked slots name this skill row.
bool FromSlots(const data::RoleData& record, const std::string& skillId) {
    // Without a slot map no skill counts as coming from the card, so GrantedSkills then lists
    // every live skill that has an id.
    if (!record.map_skill) return false;
    // A slot is open once its key is at or below record.skill: with skill at 2, slots 1 and 2
    // count and slot 3 does not, so a skill named only by slot 3 shows as granted.
    return std::any_of(record.map_skill->begin(), record.map_skill->end(),
                       [&](const auto& slot) { return slot.first <= record.skill && slot.second == skillId; });
}

// Calls `fn` on every live skill of the role, in creation order.
template <class Fn>
void EachSkill(const Hero& hero, Fn&& fn) {
    const skill::SkillController* skills = hero.skill.Get();
    if (!skills) return;
    for (const auto& ref : skills->skills)
        if (skill::BaseSkill* s = skill::SkillController::Live(ref)) fn(*s);
}

std::string Joined(const std::vector<std::string>& parts, const std::string& gap) {
    std::string out;
    // The gap is added only once there is text before it: "a" and "b" with "、" give "a、b", and a
    // single part stays bare.
    for (const auto& p : parts) out += (out.empty() ? "" : gap) + p;
    return out;
}

}  // namespace role_skill_state_detail

namespace detail = role_skill_state_detail;

Hero* BoardRoleOf(const data::RoleRecord& record) {
    const RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr || !record) return nullptr;
    for (const auto& ref : mgr->blues)
        if (Hero* hero = ref.Get(); hero && !hero->IsDestroying() && hero->data == record) return hero;
    return nullptr;
}

std::vector<std::string> GrantedSkills(const Hero& hero) {
    std::vector<std::string> out;
    if (!hero.data) return out;
    detail::EachSkill(hero, [&](skill::BaseSkill& s) {
        // A missing record or an empty id marks a built-in skill, which has no name to list.
        if (!s.data || s.data->id.empty() || detail::FromSlots(*hero.data, s.data->id)) return;
        out.push_back(detail::NameOf(s));
    });
    return out;
}

std::string DetailText(const Hero& hero) {
    std::vector<std::string> lines;
    if (const auto granted = GrantedSkills(hero); !granted.empty())
        lines.push_back("获得：" + detail::Joined(granted, "、"));
    detail::EachSkill(hero, [&](skill::BaseSkill& s) {
        if (dynamic_cast<skill::先攻基*>(&s))
            lines.push_back(detail::NameOf(s) + "：剩余" + std::to_string(std::max(0, s.intValue)) + "次");
        if (auto* unique = dynamic_cast<skill::唯一*>(&s))
            lines.push_back(detail::NameOf(s) + (unique->isOnly ? "：生效" : "：未生效（同类只有一个生效）"));
    });
    for (std::string& line : LessonText::Lines(hero)) lines.push_back(std::move(line));
    return detail::Joined(lines, "\n");
}

std::string Badges(const Hero& hero) {
    std::vector<std::string> parts;
    detail::EachSkill(hero, [&](skill::BaseSkill& s) {
        if (dynamic_cast<skill::先攻基*>(&s)) parts.push_back(detail::NameOf(s) + "×" + std::to_string(std::max(0, s.intValue)));
        // Only a unique skill that is not acting gets a badge; one in effect is left out to keep
        // the line short.
        if (auto* unique = dynamic_cast<skill::唯一*>(&s); unique && !unique->isOnly) parts.push_back(detail::NameOf(s) + "待命");
    });
    for (const std::string& name : GrantedSkills(hero)) parts.push_back("+" + name);
    return detail::Joined(parts, " ");
}

}  // namespace game::RoleSkillState
