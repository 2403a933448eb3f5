/*
 * Works out deck contents directly from the profile and the card-group table, keeping no state of
 * its own. The reading rules and Swap reach the current deck through one bounds-checked helper, so
 * a missing deck reads as empty and refuses a swap.
 */
#include "ui/menu/deck/DeckRules.h"

#include <algorithm>

#include "data/DataMgr.h"
#include "data/profile/CardProgress.h"
#include "data/profile/GameData.h"

namespace game {

namespace {
// The current deck of a profile (const or not), or null.
template <class Profile>
auto Deck(Profile& profile) -> decltype(&profile.groups->front()) {
    if (!profile.groups) return nullptr;
    const int index = profile.curGroupId;
    if (index < 0 || index >= static_cast<int>(profile.groups->size())) return nullptr;
    // Points into the profile itself, so Swap edits the stored deck, while CurrentDeck returns a
    // copy.
    return &(*profile.groups)[static_cast<size_t>(index)];
}
}  // namespace

std::vector<std::string> DeckRules::CurrentDeck(const data::GameData& profile) {
    const auto* deck = Deck(profile);
    return deck ? *deck : std::vector<std::string>{};
}

std::vector<std::shared_ptr<const data::ListData>> DeckRules::Others(const data::GameData& profile) {
    const auto deck = CurrentDeck(profile);
    std::vector<std::shared_ptr<const data::ListData>> others;
    for (const auto& group : data::DataMgr::cardGroup)
        if (group && std::find(deck.begin(), deck.end(), group->id) == deck.end()) others.push_back(group);
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a->help_num1 < b->help_num1; });
    return others;
}

int DeckRules::OtherRowCount(int groups) {
    const int outside = groups - kSlots;
    // Rounds up to whole rows: 13 groups leave 5 outside, and (5 + 3) / 4 = 2 rows.
    return outside > 0 ? (outside + kRowLength - 1) / kRowLength : 0;
}

bool DeckRules::AllUnlocked(const data::GameData& profile, const data::ListData& group) {
    // A group without a card map has nothing to unlock and passes, as an empty map does.
    if (!group.map_role) return true;
    return std::all_of(group.map_role->begin(), group.map_role->end(), [&](const auto& slot) {
        return data::CardProgress::Of(profile, slot.second).Unlocked();
    });
}

bool DeckRules::Swap(data::GameData& profile, int index, const std::string& groupId) {
    std::vector<std::string>* deck = Deck(profile);
    if (!deck || index < 0 || index >= static_cast<int>(deck->size())) return false;
    // Copied because the erase below shifts the entries.
    const std::string old = (*deck)[static_cast<size_t>(index)];
    deck->erase(std::find(deck->begin(), deck->end(), old));
    // The erase leaves index at most equal to the size, so the insert position is valid even for
    // the last slot. Putting D into slot 1 of A, B, C gives A, C and then A, D, C.
    deck->insert(deck->begin() + index, groupId);
    return true;
}

}  // namespace game
