/*
 * Turns a role's live blood skills into text lines for display, changing nothing on the role;
 * without a skill controller the list is empty.
 */
#include "ui/battle/display/BloodState.h"

#include "roles/Hero.h"
#include "skills/blood/BloodCooldown.h"
#include "skills/blood/BloodTags.h"
#include "skills/framework/SkillController.h"

namespace game::BloodState {

std::vector<std::string> Lines(const Hero& hero) {
    std::vector<std::string> lines;
    const skill::SkillController* skills = hero.skill.Get();
    if (!skills) return lines;
    for (const auto& ref : skills->skills) {
        const skill::BaseSkill* s = skill::SkillController::Live(ref);
        if (!s || !s->data) continue;
        const std::string& name = s->data->string_name;
        // The three checks are independent, not exclusive, so a skill that matches several kinds
        // adds a line for each.
        if (dynamic_cast<const skill::吸血鬼标签*>(s)) lines.push_back(name + "：每回合失去1耐久，靠吸血补回");
        if (dynamic_cast<const skill::血奴标签*>(s)) lines.push_back(name + "：每回合恢复1耐久");
        if (const auto* cooldown = dynamic_cast<const skill::BloodCooldown*>(s)) {
            const int left = cooldown->Left();
            // Zero or less counts as ready; 2 left reads "冷却2回合".
            lines.push_back(name + (left <= 0 ? "：可用" : "：冷却" + std::to_string(left) + "回合"));
        }
    }
    return lines;
}

}  // namespace game::BloodState
