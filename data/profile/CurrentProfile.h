#pragma once
// The player's profile as the rest of the game reads it: the one `GameMgr` holds.
#include <optional>
#include <string>
#include <vector>

namespace game::data {

class GameData;

// The loaded profile, or null before one is loaded (and without a GameMgr).
[[nodiscard]] GameData* CurrentProfile();
// The level of the player's card of a role, or nothing when the profile has no card of it.
[[nodiscard]] std::optional<int> CardLevel(const std::string& roleId);
// The card-group ids of the current deck (`groups[curGroupId]`); empty without one.
[[nodiscard]] std::vector<std::string> CurrentDeck();

}  // namespace game::data
