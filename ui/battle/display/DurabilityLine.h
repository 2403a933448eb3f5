#pragma once
// The durability line of the role details: a resource (a tree, a mine, prey)
// shows what it has left of its full durability, so the player sees how much
// harvesting has taken.
#include <string>

namespace game::data {
struct RoleData;
}

namespace game::DurabilityLine {

// "[耐久] left/full" and a line break for a role with durability, with the colour token substituted;
// empty for a role without.
[[nodiscard]] std::string Of(const data::RoleData& data);

}  // namespace game::DurabilityLine
