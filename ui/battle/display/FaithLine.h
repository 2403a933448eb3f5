#pragma once
// The faith line of the role details: a believer shows its rank, its
// devotion with what the next rank still asks, and the belief it has stored
// (the number in the sun over it), so the player can tell the counter from a
// coin count and see how far the role is from climbing.
#include <string>

namespace game::data {
struct RoleData;
}

namespace game::FaithLine {

// "[信徒] rank  [虔诚] n (m more to the next rank)  [信仰] k" and a line break, with the colour tokens
// substituted; empty for a role that is no believer and holds neither devotion nor belief.
[[nodiscard]] std::string Of(const data::RoleData& data);

}  // namespace game::FaithLine
