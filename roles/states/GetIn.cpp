#include "roles/states/GetIn.h"

#include "board/CellView.h"
#include "frame/ClassRegistry.h"
#include "platform/Log.h"
#include "roles/Hero.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/states/SceneLink.h"

namespace game {

platform::Coroutine GetIn::Enter() {
    ShowTexts(false);
    return BaseState::Enter();
}

void GetIn::Finish() { ShowTexts(true); }

void GetIn::Begin(float) {
    Hero* hero = Role();
    if (!hero) return;
    if (!MoveMode() && hero->CanMove()) {
        PlayOwn("RunRole");
        Walk();
        return;
    }
    PlayOwn("appear");
    if (CellView* view = targetCell.Get()) hero->SetPosition(view->transform().position());
    ScheduleEnd(ClipLength(3));
}

void GetIn::Walk() {
    Hero* hero = Role();
    if (!hero) return;
    list.clear();
    _jitter = true;
    if (!startCell) {
        if (CellView* entry = SceneLink::TakeEntryPoint(*hero)) {
            hero->SetPosition(entry->transform().position());
            startCell = entry;
        }
    }
    CellView* startView = startCell.Get();
    startCell.Reset();
    CellView* targetView = targetCell.Get();
    if (!targetView) {
        platform::Log::Info("aaa");
        if (RoleStateController* machine = Machine()) machine->NextState(true, RoleState::Idle);
        return;
    }
    const RoleStateController* machine = Machine();
    _timer = machine ? machine->入场时间隔时间 : 0;
    // Without an entry point the hero walks from where it stands to its cell in one step.
    if (!startView || !BuildSidePath(startView->point, targetView->point)) {
        // The side's path is blocked: the walk goes on from its last step straight to the cell, so the
        // hero always arrives and the battle does not wait for it for ever.
        list.emplace_back(targetView);
    }
    Step();
}

void GetIn::OnPathEnd() { OnEnd(); }

WK_REGISTER_CLASS("Game.RoleState.GetIn", GetIn);

}  // namespace game
