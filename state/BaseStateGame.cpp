/*
 * EndAndAdvance() has to force its switch because CanExit() refuses every polite one; the object's
 * name pairs the start of the duration with its end.
 */
#include "state/BaseStateGame.h"

#include "state/BaseStateController.h"
#include "frame/TimeKeeper.h"

namespace game {

platform::Coroutine BaseStateGame::Enter() {
    TimeKeeper::Start(gameObject().name);
    return BaseState::Enter();
}

bool BaseStateGame::CanExit() { return false; }

void BaseStateGame::StateEnd() {
    isBegin = false;
    TimeKeeper::End(gameObject().name);
}

void BaseStateGame::EndAndAdvance() {
    // The qualified call bypasses overrides, so a subclass's StateEnd() can call EndAndAdvance()
    // without recursing.
    BaseStateGame::StateEnd();
    BaseStateController* owner = controller.Get();
    if (owner && owner->isAuto) owner->NextState(true, -1);
}

}  // namespace game
