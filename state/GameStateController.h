#pragma once
// The game-level machine of a battle: the fourteen-state cycle of a wave.
// Ticked by GameStateMgr before the round machine.
#include "state/BaseStateController.h"

namespace game {

class GameStateController : public BaseStateController {
    WK_CLASS_NAME(GameStateController)

public:
    GameStateController() { isAuto = true; }

    // Forces the machine on to the next state (the bottom bar's next button does the same).
    void OnNext() { NextState(true, -1); }
};

}  // namespace game
