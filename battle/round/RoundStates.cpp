/*
 * Runs one attack sequence as a chain of states: counting, dropping out, starting, attacking and
 * closing. Most states walk the blue camp and then the red one with a shared delay, and lengthen
 * their own timer by the time the started skills need. What a role may do depends on the game
 * machine's phase, read afresh in each Begin. AttEnd closes the loop: it records in _state whether
 * somebody can still act, and its StateEnd uses that to repeat the sequence, begin a new round,
 * end the battle or release the waiting game state.
 */
#include "battle/round/RoundStates.h"

#include "battle/Scene.h"
#include "battle/game/GameStates.h"
#include "battle/game/BattleWaits.h"
#include "state/GameStateController.h"
#include "state/RoundStateController.h"
#include "data/records/TagWords.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "skills/framework/SkillController.h"

namespace game {

using skill::ESkillTrigger;

namespace {

using Tags = data::TagWords;

// A reference can outlive its hero or point to one already being destroyed; both are skipped.
bool Present(const platform::Ref<Hero>& ref) {
    const Hero* hero = ref.Get();
    return hero && !hero->IsDestroying();
}

}  // namespace

// ---- the two-camp pass ------------------------------------------------------------------------------------

bool RoundPassState::TwoCampPass(float t, const RoleStep& step) {
    // The step takes the delay by reference, so each role's additions push back the roles after
    // it. For example, from t = 0 with two blue steps adding 0.2 each and a changeTime of 0.5, red
    // starts at 0.9. If blue did nothing, red starts without the changeTime gap, and if neither
    // camp did anything the timer stays as it was.
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return false;
    bool blueDid = false;
    for (const auto& ref : mgr->GetRolesBySort(Camp::Blue))
        if (Present(ref) && step(*ref.Get(), t, true)) blueDid = true;
    if (blueDid) t += changeTime;
    bool redDid = false;
    for (const auto& ref : mgr->GetRolesBySort(Camp::Red))
        if (Present(ref) && step(*ref.Get(), t, false)) redDid = true;
    if (blueDid || redDid) _useTime += t + exitTime;
    return blueDid || redDid;
}

bool RoundPassState::StartTrigger(Hero& hero, ESkillTrigger trigger, float& t) const {
    skill::SkillController* skills = hero.skill.Get();
    return skills && skills->StartDeal(trigger, t, roleInterval);
}

// ---- 1. AttCountStart ---------------------------------------------------------------------------------------

platform::Coroutine AttCountStart::Enter() {
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->AttackStart();
    return BaseState::Enter();
}

// Since taking part is enough to return true, the timer grows by at least exitTime even when no
// role has a Show skill to start.
void AttCountStart::Begin(float t) {
    const AttackPhase phase = AttackRoles::Phase();
    TwoCampPass(t, [&](Hero& hero, float& delay, bool) {
        if (!AttackRoles::TakesPart(hero, phase)) return false;
        StartTrigger(hero, ESkillTrigger::Show, delay);
        return true;  // taking part counts, whether or not a skill started
    });
}

// ---- 2. AttCount ------------------------------------------------------------------------------------------------

void AttCount::Begin(float t) {
    const AttackPhase phase = AttackRoles::Phase();
    TwoCampPass(t, [&](Hero& hero, float& delay, bool isBlue) {
        if (!AttackRoles::TakesPart(hero, phase)) return false;
        // Only blue roles are armed, and only in the common attack. The lookup asks for mere
        // existence, so a wild skill that cannot act at this moment is armed too, before the
        // role's AttCount skills start.
        if (isBlue && phase == AttackPhase::CommonAtt)
            if (skill::BaseSkill* wild = AttackRoles::Find(hero.skill.Get(), Families::Wild, false))
                AttackRoles::ArmWild(*wild);
        return StartTrigger(hero, ESkillTrigger::AttCount, delay);
    });
}

// ---- 3. AttCountEnd and the drop-out ----------------------------------------------------------------------------

void AttCountEnd::Begin(float t) {
    const AttackPhase phase = AttackRoles::Phase();
    TwoCampPass(t, [&](Hero& hero, float& delay, bool) {
        if (!AttackRoles::TakesPart(hero, phase)) return false;
        return StartTrigger(hero, ESkillTrigger::AttCountEnd, delay);
    });
}

// Holds the state until the skills started by the passes are done, so that Finish judges the roles
// on settled values.
void AttCountEnd::StateEnd() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    if (mgr && !mgr->IsRolesAllDealSkill()) return;
    BaseState::StateEnd();
}

// Sends off the roles that have nothing to attack with. A role tagged Neutral stays only with a
// usable wild skill, whatever its attack value; another role needs an attack above zero, so 1
// stays while 0 or missing data leaves. In the opening phases only holders of a usable first
// strike are tested, because the others are not acting yet.
void AttCountEnd::Finish() {
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return;
    const AttackPhase phase = AttackRoles::Phase();
    // A copy: sending a hero off may change the list.
    const HeroList heroes = mgr->roles;
    for (const auto& ref : heroes) {
        Hero* hero = ref.Get();
        if (!Present(ref) || hero->isDead || !hero->CanMove() || hero->camp == Camp::Neutral) continue;
        const bool tested = phase == AttackPhase::CommonAtt ||
                            ((phase == AttackPhase::BattleStart || phase == AttackPhase::RoundStart) &&
                             AttackRoles::FirstStrikeOf(*hero, phase));
        if (!tested) continue;
        const bool stays = hero->HasTag(Tags::Neutral)
                               ? AttackRoles::Find(hero->skill.Get(), Families::Wild, true) != nullptr
                               : hero->data && hero->data->GetAttack() > 0;
        if (stays) continue;
        BattleWaits::ShowOutTip(*hero);
        if (RoleStateController* machine = hero->controller.Get()) machine->NextState(true, RoleState::GetOut);
    }
}

// ---- 4. AttStart -------------------------------------------------------------------------------------------------

void AttStart::Begin(float t) {
    const AttackPhase phase = AttackRoles::Phase();
    TwoCampPass(t, [&](Hero& hero, float& delay, bool) {
        if (!AttackRoles::TakesPart(hero, phase)) return false;
        return StartTrigger(hero, ESkillTrigger::AttStart, delay);
    });
}

// ---- 5. Att ----------------------------------------------------------------------------------------------------------

platform::Coroutine Att::Enter() {
    // Keeps the highest value seen: after 120, a sequence showing 80 leaves 120 in place.
    if (Scene* scene = Scene::GetMe()) scene->allDamageInRound = std::max(scene->allDamageInRound, scene->ShowAttack());
    return BaseState::Enter();
}

void Att::Begin(float t) {
    const AttackPhase phase = AttackRoles::Phase();
    TwoCampPass(t, [&](Hero& hero, float& delay, bool) {
        skill::SkillController* skills = hero.skill.Get();
        if (!skills) return false;
        skill::BaseSkill* attack = skills->attackSkill.Get();
        bool attacked = false;
        if (phase == AttackPhase::BattleStart || phase == AttackPhase::RoundStart) {
            skill::BaseSkill* first = AttackRoles::FirstStrikeOf(hero, phase);
            if (first && first->StartDeal(delay)) {
                // One use is spent as soon as the first strike starts, even if the role has no
                // attack skill or its attack then fails to start. In those cases the step returns
                // false and adds no roleInterval.
                first->intValue -= 1;
                if (attack) {
                    AttackRoles::SetCooldown(*attack, -1);
                    attacked = attack->StartDeal(delay);
                }
            }
        } else if (phase == AttackPhase::CommonAtt && attack) {
            AttackRoles::SetCooldown(*attack, -1);
            attacked = attack->StartDeal(delay);
        }
        if (attacked) delay += roleInterval;
        return attacked;
    });
}

// ---- 6. AttEnd ---------------------------------------------------------------------------------------------------------

void AttEnd::Begin(float t) {
    _state = 0;
    const AttackPhase phase = AttackRoles::Phase();
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return;
    // _state holds the verdict: 0 nobody can go on, 1 or 2 a first strike is left in the battle's
    // or the round's opening, 3 a usable attack is left. The phase is fixed during the pass, so
    // only one of the nonzero values can occur.
    auto count = [&](Hero& hero) {
        switch (phase) {
            case AttackPhase::BattleStart:
                if (AttackRoles::FirstStrikeOf(hero, phase)) _state = 1;
                break;
            case AttackPhase::RoundStart:
                if (AttackRoles::FirstStrikeOf(hero, phase)) _state = 2;
                break;
            case AttackPhase::CommonAtt:
                if (AttackRoles::UsableAttack(hero)) _state = 3;
                break;
            default: break;
        }
    };
    auto close = [](Hero& hero) {
        if (hero.data) hero.data->ClearBuff();
        if (skill::SkillController* skills = hero.skill.Get()) skills->AttackEnd();
    };
    for (const auto& ref : mgr->GetRolesBySort(Camp::Blue))
        if (Present(ref)) {
            // Counting comes before closing, so the verdict is taken before the role's buffs are
            // cleared and its skills are told that the attack ended.
            count(*ref.Get());
            close(*ref.Get());
        }
    const bool blueCounted = _state > 0;
    if (blueCounted) t += changeTime;
    for (const auto& ref : mgr->GetRolesBySort(Camp::Red))
        if (Present(ref)) {
            // One role able to act settles the verdict, so red is counted only while it is still
            // 0, but each present red role must be closed regardless.
            if (_state == 0) count(*ref.Get());
            close(*ref.Get());
        }
    if (_state > 0) _useTime += t + exitTime;
}

// Polled until no projectile flies and all skills are done, as either could still change who is
// alive. Victory is tested before _state, so remaining first strikes or attacks are ignored once
// the enemies are dead.
void AttEnd::StateEnd() {
    RoleMgr* mgr = RoleMgr::GetMe();
    if (!BattleWaits::NoBulletInFlight()) return;
    if (mgr && !mgr->IsRolesAllDealSkill()) return;
    GameStateController* game = AttackRoles::GameMachine();
    RoundStateController* round = AttackRoles::RoundMachine();
    if (!mgr || mgr->IsEnemiesAllDead()) {
        // The wave is won: straight to the battle's end, the attack machine to rest.
        if (game) game->NextState(true, GameIndex::BattleEnd);
        if (round) round->NextState(true, RoundIndex::None);
        return;
    }
    // The game state stays where it is while the attack machine runs another sequence for the
    // remaining first strikes.
    if (_state == 1 || _state == 2) {
        if (round) round->NextState(true, RoundIndex::AttCountStart);
        return;
    }
    // Somebody can still attack, so the game machine goes back for another round instead of moving
    // on to RoundEnd.
    if (_state == 3) {
        if (game) game->NextState(true, GameIndex::RoundStart);
        return;
    }
    // With nobody left to act, this sets the release flag that the driving game state waits for.
    if (game)
        if (BaseState* current = game->curState.Get()) current->isDeal = true;
}

// Counterpart of the AttackStart call in AttCountStart::Enter.
void AttEnd::Finish() {
    if (RoleMgr* mgr = RoleMgr::GetMe()) mgr->AttackEnd();
}

// ---- building ------------------------------------------------------------------------------------------------------------

namespace {
template <class T>
void AddState(RoundStateController& machine, const char* name) {
    auto* object = platform::GameObject::Create(name, &machine.transform());
    machine.AddState(object->AddComponent<T>());
}
}  // namespace

// Keep the calls in RoundIndex order, because jumps such as the one to AttCountStart select a
// state by its place in the machine.
void BuildRoundStates(RoundStateController& machine) {
    AddState<RoundNone>(machine, RoundIndex::Names[RoundIndex::None]);
    AddState<AttCountStart>(machine, RoundIndex::Names[RoundIndex::AttCountStart]);
    AddState<AttCount>(machine, RoundIndex::Names[RoundIndex::AttCount]);
    AddState<AttCountEnd>(machine, RoundIndex::Names[RoundIndex::AttCountEnd]);
    AddState<AttStart>(machine, RoundIndex::Names[RoundIndex::AttStart]);
    AddState<Att>(machine, RoundIndex::Names[RoundIndex::Att]);
    AddState<AttEnd>(machine, RoundIndex::Names[RoundIndex::AttEnd]);
}

}  // namespace game
