#include "skills/income/IncomeRules.h"

#include <typeinfo>

#include "battle/game/GameStates.h"
#include "battle/round/AttackRoles.h"
#include "state/GameStateController.h"
#include "data/records/RoleData.h"
#include "data/records/TagWords.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill::IncomeRules {

bool HasTag(const data::RoleData& record, const std::string& value) {
    if (!record.map_tag) return false;
    for (const auto& [key, tag] : *record.map_tag)
        if (tag == value) return true;
    return false;
}

bool CanShowOrPay(const Hero* owner) {
    if (!RoleLink::Exists(owner) || owner->isDead || !owner->data) return false;
    return !HasTag(*owner->data, data::TagWords::Neutral) && !HasTag(*owner->data, data::TagWords::Environment);
}

bool IsProduceStart() {
    const GameStateController* machine = AttackRoles::GameMachine();
    const BaseState* state = machine ? machine->curState.Get() : nullptr;
    return state && typeid(*state) == typeid(ProduceStart);
}

BaseSkill* FindUsable(const SkillController* skills, const std::string& className) {
    return skills ? skills->GetClass({className}) : nullptr;
}

}  // namespace game::skill::IncomeRules
