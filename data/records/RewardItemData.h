#pragma once
// A reward: gold, diamonds and a draw of role cards (nested in stage and mall rows).
#include <string>
#include <tuple>

#include "data/records/Field.h"

namespace game::data {

struct RewardItemData {
    int gold = 0;
    int diamond = 0;
    std::string cardRoll;  // CardRollData id; empty for none

    static constexpr auto Fields() {
        return std::make_tuple(Field("gold", &RewardItemData::gold), Field("diamond", &RewardItemData::diamond),
                               Field("cardRoll", &RewardItemData::cardRoll));
    }
};

}  // namespace game::data
