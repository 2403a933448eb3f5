#pragma once
// The state machine of one hero on the board: entering, standing, walking,
// acting, leaving and dying. Ticked by its hero. The six timing values are set
// on the role template and read by the role states.
#include "state/BaseStateController.h"

namespace game {

class Hero;

class RoleStateController : public BaseStateController {
    WK_CLASS_NAME(RoleStateController)

public:
    RoleStateController() { isAuto = true; }

    // The hero this machine drives.
    platform::Ref<Hero> role;
    // Entering the board: seconds between steps.
    float 入场时间隔时间 = 0;
    // Leaving the board: seconds between steps.
    float 离场时间隔时间 = 0;
    // Moving: seconds between steps.
    float 移动时间隔时间 = 0;
    // Moving: number of steps.
    float 移动时次数 = 0;
    // Moving: chance to wait at a step.
    float 移动时等待概率 = 0;
    // Moving: number of waits.
    float 移动时等待次数 = 0;
};

}  // namespace game
