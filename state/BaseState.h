#pragma once
// One state of a battle state machine.
//
// A state is a component on a child object of its controller's object; the
// object's name is the state's name, and the interval table row with that id
// paces it. Entering a state waits one frame, then begins it: the timer is
// cleared and Begin() may extend it. Each tick runs the timer down; once it has
// run out, StateEnd() is called on every tick until the state is left or stops
// itself (isBegin false). What the end does is the state's own decision.
//
// Lifecycle: not entered -> entered, waiting a frame (isBegin false) -> begun
// (isBegin true, timer running) -> timer out, StateEnd() polled -> left
// (Finish() called by the controller when the next state is entered).
#include <string>

#include "frame/ClassName.h"
#include "platform/Coroutine.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace game {

class BaseStateController;

class BaseState : public platform::Component {
    WK_CLASS_NAME(BaseState)

public:
    // The release flag of the attack states.
    bool isDeal = false;
    // Extra seconds Begin() adds to the timer (interval row `float_end`).
    float exitTime = 0;
    // Seconds between successive roles' skills in a trigger pass (`float_interval`).
    float roleInterval = 0;
    // Seconds between the player's camp and the enemy camp in a two-camp pass (`float_change`).
    float changeTime = 0;

protected:
    // Seconds left on the state's timer.
    float _useTime = 0;

public:
    // The controller that owns this state.
    platform::Ref<BaseStateController> controller;
    // The state has begun and its timer runs.
    bool isBegin = false;

    // Creation: finds the owning controller among this object and its parents.
    void Awake() override;
    // Start: reads the pacing of this state from the interval table by object name.
    void Start() override;

    // Called by the controller when it switches here; returns the sequence the
    // controller runs. The default is the begin sequence: at once isBegin = false,
    // then one frame later the timer is cleared, isBegin set and Begin(0) called.
    virtual platform::Coroutine Enter();
    // The state begins; `t` is a running delay. The default adds exitTime + t to the timer.
    virtual void Begin(float t);
    // One tick: runs the timer and, once it is out, calls StateEnd(). True on the ticks
    // that called StateEnd(); false while waiting to begin or while time is left.
    virtual bool Loop(float t);
    // Whether a switch that is not forced may leave this state. Default true.
    virtual bool CanExit();
    // The timer has run out. The default asks the controller, politely, for the next state.
    virtual void StateEnd();
    // The controller is leaving this state for another one. Default: nothing.
    virtual void Finish();

    // The owning controller if it is a T, otherwise null.
    template <class T>
    T* GetController() const {
        return dynamic_cast<T*>(controller.Get());
    }

    // Seconds left on the timer.
    [[nodiscard]] float UseTime() const { return _useTime; }
    // The state's name: its object's name.
    [[nodiscard]] const std::string& StateName() const { return gameObject().name; }

protected:
    // The begin sequence itself, bound to the state through a checked handle so a
    // state destroyed while it waits is simply never begun.
    static platform::Coroutine BeginSequence(platform::Ref<BaseState> state);
};

}  // namespace game
