/*
 * Begin clears the hero's cell before anything else, plays a clip and leaves the rest to a delayed
 * call: straight to Remove when the hero does not walk, or to Walk, which reaches Remove through
 * OnPathEnd. Clear has to cancel both delayed calls as well as the walk, because either of them
 * could still lead to the hero's deletion.
 */
#include "roles/states/GetOut.h"

#include "board/CellView.h"
#include "frame/ClassRegistry.h"
#include "roles/Hero.h"
#include "roles/RoleStateController.h"
#include "roles/states/SceneLink.h"

namespace game {

platform::Coroutine GetOut::Enter() {
    ShowTexts(false);
    return BaseState::Enter();
}

void GetOut::Begin(float) {
    Hero* hero = Role();
    if (!hero) return;
    // The old cell is saved before it is overwritten: Walk runs one clip later and builds its path
    // from start.
    start = hero->cell;
    hero->cell = {0, 0};
    HideBars();
    const platform::Ref<GetOut> self(this);
    // Both calls run later, so they hold a handle and do nothing when the state is gone by then.
    if (MoveMode() || !hero->CanMove()) {
        PlayOwn("actionRole");
        Invoke(RemoveCall, ClipLength(1), [self] {
            if (GetOut* s = self.Get()) s->Remove();
        });
    } else {
        PlayOwn("RunRole");
        Invoke(WalkCall, ClipLength(1), [self] {
            if (GetOut* s = self.Get()) s->Walk();
        });
    }
}

void GetOut::Walk() {
    Hero* hero = Role();
    if (!hero) return;
    list.clear();
    _jitter = false;
    const RoleStateController* machine = Machine();
    _timer = machine ? machine->离场时间隔时间 : 0;
    CellView* goal = SceneLink::TakeEntryPoint(*hero);
    if (!goal) {
        // No way off the board: the hero leaves where it stands.
        Remove();
        return;
    }
    // A blocked path goes on from its last step straight to the exit.
    if (!BuildSidePath(start, goal->point)) list.emplace_back(goal);
    Step();
}

void GetOut::OnPathEnd() { Remove(); }

void GetOut::Remove() {
    if (Hero* hero = Role()) hero->Delete();
}

void GetOut::Clear() {
    StopWalk();
    CancelInvoke(RemoveCall);
    CancelInvoke(WalkCall);
}

WK_REGISTER_CLASS("Game.RoleState.GetOut", GetOut);

}  // namespace game
