/*
 * Answers the questions the income skills ask before they act, and looks up helper skills for
 * them. A null owner, controller or tag map, or an unbound flow, gives false or null instead of a
 * crash.
 */
#include "skills/income/IncomeRules.h"

#include "data/records/RoleData.h"
#include "data/records/TagWords.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill::IncomeRules {

bool HasTag(const data::RoleData& record, const std::string& value) {
    if (!record.map_tag) return false;
    // Compares the map's values; the keys play no part.
    for (const auto& [key, tag] : *record.map_tag)
        if (tag == value) return true;
    return false;
}

bool CanShowOrPay(const Hero* owner) {
    if (!RoleLink::Exists(owner) || owner->isDead || !owner->data) return false;
    return !HasTag(*owner->data, data::TagWords::Neutral) && !HasTag(*owner->data, data::TagWords::Environment);
}

bool IsProduceStart() {
    const IGameFlow* flow = gameFlow.Get();
    return flow && flow->IsProduceStart();
}

BaseSkill* FindUsable(const SkillController* skills, const std::string& className) {
    return skills ? skills->GetClass({className}) : nullptr;
}

}  // namespace game::skill::IncomeRules
