#pragma once
// Entering the board (role state 6): from an entry point of the hero's side to
// its cell, then Idle. The caller sets the target before forcing the state.
#include "roles/RoleStateContracts.h"
#include "roles/states/BaseRoleState.h"

namespace game {

class GetIn : public WalkState, public IEntryState {
    WK_CLASS_NAME(GetIn)

public:
    platform::Ref<CellView> startCell;
    platform::Ref<CellView> targetCell;

    void SetTarget(CellView* target) override { targetCell = target; }

    platform::Coroutine Enter() override;
    void Begin(float t) override;
    void Finish() override;

protected:
    void OnPathEnd() override;

private:
    void Walk();
};

}  // namespace game
