#pragma once
// A hero's state machine lives with the state-machine framework; this is where role code finds it.
#include "state/RoleStateController.h"
