// The fuzz targets run without the central manager, so there is no current profile: no card levels,
// no deck. Stands in for data/profile/CurrentProfile.cpp, which asks GameMgr.
#include "data/profile/CurrentProfile.h"

namespace game::data {

GameData* CurrentProfile() { return nullptr; }
std::optional<int> CardLevel(const std::string&) { return std::nullopt; }
std::vector<std::string> CurrentDeck() { return {}; }

}  // namespace game::data
