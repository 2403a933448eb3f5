/*
 * Switches the hero's own animator on, waits one frame, then plays the action and schedules the
 * end of the state after the clip's length.
 */
#include "roles/states/Show.h"

#include "frame/ClassRegistry.h"
#include "platform/Animator.h"
#include "roles/Hero.h"

namespace game {

void Show::Begin(float) {
    if (platform::Animator* own = OwnAnimator()) own->SetEnabled(true);
    StartCoroutine(Act(platform::Ref<Show>(this)));
}

platform::Coroutine Show::Act(platform::Ref<Show> self) {
    co_await platform::NextFrame{};
    // The state or its hero may have gone during the wait.
    Show* s = self.Get();
    if (!s || !s->Role()) co_return;
    s->PlayOwn("actionRole");
    s->ScheduleEnd(s->ClipLength(0));
}

WK_REGISTER_CLASS("Game.RoleState.Show", Show);

}  // namespace game
