/*
 * Turns the battle flow's requests into calls on the role and projectile managers and on each
 * hero's state machine. A state gets its target views before the hero is forced into it, because
 * entering a state may already use them. A hero without a state machine is left as it is.
 */
#include "battle/game/BattleWaits.h"

#include "board/CellView.h"
#include "platform/Object.h"
#include "roles/Hero.h"
#include "roles/bullets/BulletMgr.h"
#include "roles/states/Move.h"
#include "roles/views/RoleViews.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateContracts.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"

namespace game::BattleWaits {

namespace {

// Gives null for a missing machine or an index outside its states. Callers cast the result
// straight away, which works because dynamic_cast of null is null.
BaseState* StateAt(Hero& hero, int index) {
    RoleStateController* machine = hero.controller.Get();
    if (!machine || index < 0 || index >= static_cast<int>(machine->states.size())) return nullptr;
    return machine->states[static_cast<size_t>(index)].Get();
}

}  // namespace

bool NoBulletInFlight() { return BulletMgr::AllLanded(); }

void ShowOutTip(Hero& hero) {
    RoleViews::AddTipOut(hero);
}

void SetMoveTarget(Hero& hero, CellView* target, CellView* start) {
    if (auto* move = dynamic_cast<Move*>(StateAt(hero, RoleState::Move))) move->SetPos(target, start);
}

void Enter(Hero& hero, CellView* target) {
    if (auto* entry = dynamic_cast<IEntryState*>(StateAt(hero, RoleState::GetIn))) entry->SetTarget(target);
    ForceState(hero, RoleState::GetIn);
}

void SendOff(Hero& hero) { ForceState(hero, RoleState::GetOut); }

void ForceState(Hero& hero, int state) {
    if (RoleStateController* machine = hero.controller.Get()) machine->NextState(true, state);
}

CellView* ViewOf(Camp camp, Vector2Int cell) { return RoleMgr::GetCellView(camp, cell); }

}  // namespace game::BattleWaits
