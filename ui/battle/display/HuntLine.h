#pragma once
// The hunting lines of the role details: for a role whose unlocked skills
// hunt, pen, heal or follow others, which roles they reach (the tags asked
// for or refused) and how far below the owner a prey must be (in unbuffed
// attack, counted with the owner's 专业猎手, or in rarity), so that a player
// sees why a hunter leaves a neighbour alone.
#include <string>

namespace game {
class Hero;
namespace data {
struct RoleData;
}

namespace HuntLine {

// One line per such skill, each led by a line break, with the colour tokens substituted; empty for a
// role without one. `hero` is the role on the board (its 专业猎手 counts then), or null.
[[nodiscard]] std::string Of(const data::RoleData& data, const Hero* hero);

}  // namespace HuntLine
}  // namespace game
