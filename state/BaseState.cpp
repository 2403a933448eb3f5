#include "state/BaseState.h"

#include "state/BaseStateController.h"
#include "data/DataMgr.h"
#include "platform/Engine.h"

namespace game {

void BaseState::Awake() {
    if (!controller)
        controller = platform::Ref<BaseStateController>(gameObject().GetComponentInParent<BaseStateController>());
}

void BaseState::Start() {
    if (auto interval = data::DataMgr::GetIntervalData(gameObject().name)) {
        roleInterval = interval->float_interval;
        exitTime = interval->float_end;
        changeTime = interval->float_change;
    }
}

platform::Coroutine BaseState::Enter() { return BeginSequence(platform::Ref<BaseState>(this)); }

platform::Coroutine BaseState::BeginSequence(platform::Ref<BaseState> state) {
    if (!state) co_return;
    state->isBegin = false;
    // Begin on the next frame, after that frame's ticks: the machine's tick in
    // between still sees the state waiting. Counting engine frames keeps this
    // true whether the switch happened in a tick, in a timed sequence or
    // between frames.
    const long enteredIn = platform::Engine::Get().frameCount();
    co_await platform::Until{[enteredIn] { return platform::Engine::Get().frameCount() > enteredIn; }};
    BaseState* self = state.Get();
    if (!self || self->IsDestroying()) co_return;
    self->_useTime = 0;
    self->isBegin = true;
    self->Begin(0);
}

void BaseState::Begin(float t) { _useTime += exitTime + t; }

bool BaseState::Loop(float t) {
    if (!isBegin) return false;
    _useTime -= t;
    if (_useTime <= 0) {
        StateEnd();
        return true;
    }
    return false;
}

bool BaseState::CanExit() { return true; }

void BaseState::StateEnd() {
    if (BaseStateController* owner = controller.Get()) owner->NextState(false, -1);
}

void BaseState::Finish() {}

}  // namespace game
