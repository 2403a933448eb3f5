/*
 * Carries out each switch in a fixed order: resolve the index, find the target, ask the current
 * state, cancel its pending begin, call Finish(), move curState, then call Enter(). The refusals
 * all come before Finish(), so a refused switch leaves curState and the running begin sequence
 * alone. Loop() passes the tick to the current state, whose StateEnd() may call NextState(), so a
 * switch can happen in the middle of a tick.
 */
#include "state/BaseStateController.h"

#include <string>

#include "frame/EventLog.h"
#include "platform/Log.h"

namespace game {

void BaseStateController::Init() {
    for (const auto& ref : states)
        if (BaseState* s = ref.Get()) s->controller = platform::Ref<BaseStateController>(this);
    if (!states.empty()) NextState(true, 0);
}

int BaseStateController::IndexOf(const BaseState* state) const {
    if (!state) return -1;
    for (size_t k = 0; k < states.size(); ++k)
        if (states[k].Raw() == state) return static_cast<int>(k);
    return -1;
}

void BaseStateController::AddState(BaseState* state) {
    if (!state) return;
    state->controller = platform::Ref<BaseStateController>(this);
    states.emplace_back(state);
}

void BaseStateController::NextState(bool isForce, int i) {
    // With no current state IndexOf() gives -1, so the successor is state 0. In a list of three,
    // the successor of state 2 is 3, which wraps to 0 below.
    if (i == -1) i = IndexOf(curState.Get()) + 1;
    if (states.empty() || i < 0) {
        platform::Log::Error(gameObject().name + ": NextState(" + std::to_string(i) + ") on a machine of " +
                             std::to_string(states.size()) +
                             " states; pass -1 for the next state or an index into `states`.");
        return;
    }
    if (i >= static_cast<int>(states.size())) i = 0;

    BaseState* next = states[static_cast<size_t>(i)].Get();
    if (!next) {
        platform::Log::Error(gameObject().name + ": state " + std::to_string(i) +
                             " has been destroyed; the machine stays.");
        return;
    }
    BaseState* current = curState.Get();
    if (next == current) return;  // a state is never re-entered

    if (current) {
        if (!current->CanExit() && !isForce) return;
        // A state left before its begin sequence ran must not begin afterwards.
        if (_beginSequence) StopCoroutine(_beginSequence);
        _beginSequence = {};
        current->Finish();
    }

    // Set before Enter(), so that a switch made inside Enter() leaves from this state and the
    // comparison after the call can notice it.
    curState = platform::Ref<BaseState>(next);
    if (EventLog::Enabled() && ClassName() != "RoleStateController") EventLog::Emit("state", {{"machine", gameObject().name}, {"state", next->gameObject().name}});
    platform::Coroutine sequence = next->Enter();
    // Enter() may itself have switched this machine on; then the state it entered wins.
    if (curState.Get() != next) return;
    _beginSequence = StartCoroutine(std::move(sequence));
}

void BaseStateController::Loop(float t) {
    if (BaseState* s = curState.Get()) s->Loop(t);
}

}  // namespace game
