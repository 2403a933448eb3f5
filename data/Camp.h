#pragma once
// The side a role fights for.
#include <cstdint>

namespace game {

enum class Camp : int32_t {
    None = 0,     // not on a board
    Red = 1,      // the enemies
    Blue = 2,     // the player
    Neutral = 3,  // neutral land
};

}  // namespace game
