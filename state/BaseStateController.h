#pragma once
// An ordered state machine: a list of state components and the one that is current.
//
// Switching (NextState) goes to a state by index, or to the successor of the
// current one with index -1; past the end of the list it wraps to the first
// state. The current state is never re-entered. A polite switch leaves the
// current state only when its CanExit() agrees; a forced one always does. The
// old state's Finish() runs before the new state's Enter(), and the controller
// runs the sequence that Enter() returns (the one-frame begin delay).
//
// The states are assigned by whoever builds the scene, in machine order; each
// usually sits on its own child object of the controller's object.
#include <typeinfo>
#include <vector>

#include "state/BaseState.h"
#include "frame/ClassName.h"
#include "frame/GameStateMgr.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace game {

class BaseStateController : public platform::Component, public IStateMachine {
    WK_CLASS_NAME(BaseStateController)

public:
    // The machine's states in order.
    std::vector<platform::Ref<BaseState>> states;
    // The current state; none before Init().
    platform::Ref<BaseState> curState;
    // Game-level states advance by themselves when true.
    bool isAuto = true;

    // Enters state 0 (forced) when there are states; otherwise nothing.
    void Init() override;
    // Switches to state `i`, or to the successor of the current state when `i` is -1.
    // An index at or past the end wraps to 0. A negative index other than -1, or an
    // empty list, is a caller's mistake: it is logged and nothing changes.
    void NextState(bool isForce, int i);
    // Ticks the current state, if any.
    void Loop(float t) override;

    // Appends a state and makes this its controller (for code that builds machines).
    void AddState(BaseState* state);
    // The index of a state in `states`, or -1.
    [[nodiscard]] int IndexOf(const BaseState* state) const;

    // The first state whose run-time class is exactly T (a subclass of T does not match), or null.
    template <class T>
    T* Get() const {
        for (const auto& ref : states)
            if (BaseState* s = ref.Get(); s && typeid(*s) == typeid(T)) return static_cast<T*>(s);
        return nullptr;
    }

private:
    // The running begin sequence of the current state; a state left before it
    // began is never begun.
    platform::CoroutineId _beginSequence;
};

}  // namespace game
