/*
 * Reads the profile, a card's level and the current deck from the existing GameMgr. The other two
 * functions start from CurrentProfile and turn each missing piece into an empty result.
 */
#include "data/profile/CurrentProfile.h"

#include "data/profile/GameData.h"
#include "frame/GameMgr.h"

namespace game::data {

GameData* CurrentProfile() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr ? mgr->GameData.get() : nullptr;
}

std::optional<int> CardLevel(const std::string& roleId) {
    const GameData* profile = CurrentProfile();
    if (!profile || !profile->cards) return std::nullopt;
    const CardData* card = profile->cards->Get(roleId);
    return card ? std::optional<int>(card->level) : std::nullopt;
}

std::vector<std::string> CurrentDeck() {
    const GameData* profile = CurrentProfile();
    if (!profile || !profile->groups) return {};
    const auto& groups = *profile->groups;
    const int index = profile->curGroupId;
    // The saved index is checked against the list: with 3 decks, 0 to 2 pass.
    if (index < 0 || index >= static_cast<int>(groups.size())) return {};
    return groups[static_cast<size_t>(index)];
}

}  // namespace game::data
