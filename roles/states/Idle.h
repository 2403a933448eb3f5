#pragma once
// Standing on a cell (role state 0): the idle animator breathes, the hero's own animator rests.
#include "platform/Handle.h"
#include "roles/states/BaseRoleState.h"

namespace game {

class Idle : public BaseRoleState {
    WK_CLASS_NAME(Idle)

public:
    // The idle animator among the hero's children.
    platform::Ref<platform::Animator> animator;

    void Begin(float t) override;
    bool CanExit() override { return false; }
    void Finish() override;

private:
    platform::Animator* IdleAnimator();
};

}  // namespace game
