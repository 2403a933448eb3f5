#pragma once
// What the role detail panel says about a role's blood: a vampire loses a
// durability every round and drinks it back, a blood slave regains one, and
// each conversion skill (吸血鬼转化, 血奴转化, 血瘟) is ready or waits some
// more placements. Read from the skills' records and counters only.
#include <string>
#include <vector>

namespace game {

class Hero;

namespace BloodState {

// One line per blood rule the role is under ("吸血鬼：每回合失去1耐久，靠吸血补回"; "血奴：每回合恢复1耐久";
// "血瘟：可用" or "血瘟：冷却2回合"), in skill order; empty for a role outside the blood.
[[nodiscard]] std::vector<std::string> Lines(const Hero& hero);

}  // namespace BloodState
}  // namespace game
