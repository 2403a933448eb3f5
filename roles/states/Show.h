#pragma once
// Playing the hero's action (role state 2), then back to Idle when the action clip ends.
#include "roles/states/BaseRoleState.h"

namespace game {

class Show : public BaseRoleState {
    WK_CLASS_NAME(Show)

public:
    void Begin(float t) override;
    bool CanExit() override { return false; }

private:
    static platform::Coroutine Act(platform::Ref<Show> self);
};

}  // namespace game
