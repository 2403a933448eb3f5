#pragma once
// The rules of the deck screen, apart from its views: which card groups form the current deck, which stay
// outside it and in what order, whether a group may be swapped in, and the swap itself.
//
// A deck is a list of card-group ids (`groups[curGroupId]` of the profile) shown in eight slots. The groups
// outside it are every other ListData row, ordered by `help_num1` (ties keep table order). A group may be
// swapped in only when the player has unlocked every card of it.
#include <memory>
#include <string>
#include <vector>

namespace game::data {
class GameData;
struct ListData;
}  // namespace game::data

namespace game {

class DeckRules {
public:
    // Deck slots on the screen: two rows of four.
    static constexpr int kSlots = 8;
    static constexpr int kRowLength = 4;

    // The card-group ids of the current deck (empty when the profile has no such deck).
    [[nodiscard]] static std::vector<std::string> CurrentDeck(const data::GameData& profile);
    // The card groups outside the current deck, by `help_num1` ascending, ties in table order.
    [[nodiscard]] static std::vector<std::shared_ptr<const data::ListData>> Others(const data::GameData& profile);
    // Rows of four the screen keeps for the groups outside a deck when the table has `groups` card groups.
    [[nodiscard]] static int OtherRowCount(int groups);
    // Whether every card of the group is unlocked (level or copies above 0).
    [[nodiscard]] static bool AllUnlocked(const data::GameData& profile, const data::ListData& group);
    // Puts `groupId` into slot `index` of the current deck: the first entry equal to the slot's group is
    // removed and `groupId` inserted at `index`. False (nothing changed) when the deck has no such slot.
    static bool Swap(data::GameData& profile, int index, const std::string& groupId);
};

}  // namespace game
