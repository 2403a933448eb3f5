#pragma once
// The kind of a floating number or text shown over a role.
#include <cstdint>

namespace game {

enum class TipType : int32_t {
    None = 0,     // plain; also used for texts
    Attack = 1,   // attack gained
    Coin = 2,     // coin gained
    CoinPop = 3,  // coin gained, with a coin flying to the gold counter
    Back = 4,     // the role drops out of the fight
    Durable = 5,  // durability changed
    Upgrade = 6,  // the role upgraded
    Blood = 7,    // a wall's life changed
};

}  // namespace game
