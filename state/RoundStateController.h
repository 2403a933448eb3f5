#pragma once
// The attack machine of a battle: one attack sequence, driven by the attack
// states of the game machine. Ticked by GameStateMgr after the game machine.
#include "state/BaseStateController.h"

namespace game {

class RoundStateController : public BaseStateController {
    WK_CLASS_NAME(RoundStateController)

public:
    RoundStateController() { isAuto = true; }
};

}  // namespace game
