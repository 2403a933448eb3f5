#pragma once
// What one role brought back from an adventure (冒险): the attack and coin it
// found, and the durability it lost on the way.
namespace game::data {

struct AdventureData {
    int attack = 0;
    int coin = 0;
    int drop = 0;
};

}  // namespace game::data
