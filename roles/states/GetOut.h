#pragma once
// Leaving the board (role state 7): the hero frees its cell at once, walks to
// an entry point of its side and is deleted there.
#include "roles/RoleStateContracts.h"
#include "roles/states/BaseRoleState.h"

namespace game {

class GetOut : public WalkState, public IExitState {
    WK_CLASS_NAME(GetOut)

public:
    // The cell it left.
    Vector2Int start;

    // The delayed calls of this state.
    static constexpr const char* RemoveCall = "Remove";
    static constexpr const char* WalkCall = "Walk";

    platform::Coroutine Enter() override;
    void Begin(float t) override;
    // Stops the walk, cancels the pending removal and empties the path (the hero is killed while leaving).
    void Clear() override;
    // Hero.Delete.
    void Remove();

protected:
    void OnPathEnd() override;

private:
    void Walk();
};

}  // namespace game
