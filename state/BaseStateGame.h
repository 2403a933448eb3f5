#pragma once
// A state of the game-level flow of a battle (the cycle of a wave).
//
// Game-level states never give way to a polite switch, time themselves in the
// diagnostic log from entry to end, and do not advance by themselves when
// their timer runs out: each one ends with its own wait condition, then
// EndGameState(), then moves the machine on when the controller is automatic.
#include "state/BaseState.h"

namespace game {

class BaseStateGame : public BaseState {
    WK_CLASS_NAME(BaseStateGame)

public:
    // Starts the duration line of this state, then the begin sequence.
    platform::Coroutine Enter() override;
    // False: only a forced switch leaves a game-level state.
    bool CanExit() override;
    // Stops polling (isBegin = false) and writes the duration line; does not advance.
    void StateEnd() override;

protected:
    // The common ending of a game-level state whose wait condition holds: the base
    // StateEnd(), then a forced switch to the next state when the controller is automatic.
    void EndAndAdvance();
};

}  // namespace game
