/*
 * Decides which roles act in an attack sequence by mapping the game machine's current state to a
 * phase and then looking up the skill that phase asks for. Both machines are fetched from the
 * manager on each call and nothing is cached here, so a caller gets null or the None phase when
 * there is no manager.
 */
#include "battle/round/AttackRoles.h"

#include "battle/game/GameStates.h"
#include "state/GameStateController.h"
#include "state/RoundStateController.h"
#include "roles/Hero.h"
#include "skills/attack/Attack.h"
#include "skills/framework/SkillController.h"
#include "skills/strike/FirstStrike.h"

namespace game::AttackRoles {

GameStateController* GameMachine() {
    GameStateMgr* mgr = GameStateMgr::GetMe();
    return mgr ? dynamic_cast<GameStateController*>(mgr->game) : nullptr;
}

RoundStateController* RoundMachine() {
    GameStateMgr* mgr = GameStateMgr::GetMe();
    return mgr ? dynamic_cast<RoundStateController*>(mgr->round) : nullptr;
}

// Compares exact types, so a class derived from RoundStart, say, would yield None and nobody would
// take part.
AttackPhase PhaseOf(const BaseState* state) {
    if (!state) return AttackPhase::None;
    if (typeid(*state) == typeid(BattleStart)) return AttackPhase::BattleStart;
    if (typeid(*state) == typeid(RoundStart)) return AttackPhase::RoundStart;
    if (typeid(*state) == typeid(CommonAtt)) return AttackPhase::CommonAtt;
    return AttackPhase::None;
}

AttackPhase Phase() {
    const GameStateController* machine = GameMachine();
    return machine ? PhaseOf(machine->curState.Get()) : AttackPhase::None;
}

skill::BaseSkill* Find(const skill::SkillController* skills, std::string_view name, bool usable) {
    if (!skills) return nullptr;
    return usable ? skills->GetClass({name}) : skills->HasClass(name);
}

// CommonAtt and None give null here, so callers must handle the common attack on their own.
skill::BaseSkill* FirstStrikeOf(const Hero& hero, AttackPhase phase) {
    const skill::SkillController* skills = hero.skill.Get();
    if (!skills) return nullptr;
    switch (phase) {
        case AttackPhase::BattleStart: return skills->Get<skill::先攻>();
        case AttackPhase::RoundStart: return skills->Get<skill::回合先攻>();
        default: return nullptr;
    }
}

skill::BaseSkill* UsableAttack(const Hero& hero) {
    const skill::SkillController* skills = hero.skill.Get();
    if (!skills) return nullptr;
    skill::BaseSkill* attack = skills->attackSkill.Get();
    // Exists is asked before CanDeal, so a skill that fails it is not questioned further.
    if (!attack || !skill::SkillController::Exists(skills->attackSkill) || !attack->CanDeal()) return nullptr;
    return attack;
}

// A skill without IArmedSkill is left as it is.
void ArmWild(skill::BaseSkill& wild) {
    if (auto* armed = dynamic_cast<IArmedSkill*>(&wild)) armed->Arm();
}

void SetCooldown(skill::BaseSkill& attack, int value) {
    if (auto* a = dynamic_cast<skill::攻击*>(&attack)) a->SetCooldown(value);
}

// In the opening phases a role drops out of the later passes once its first strike is no longer
// returned.
bool TakesPart(const Hero& hero, AttackPhase phase) {
    switch (phase) {
        case AttackPhase::BattleStart:
        case AttackPhase::RoundStart: return FirstStrikeOf(hero, phase) != nullptr;
        case AttackPhase::CommonAtt: return true;
        default: return false;
    }
}

}  // namespace game::AttackRoles
