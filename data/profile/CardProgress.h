#pragma once
// How far the player's card of a role has come: unlocked or not, its level, the copies held and the copies
// the next level needs (from the CardLevelData row of the role's rarity).
//
// A card is unlocked when its level or its copies are above 0. The next level needs `map_level[level + 1]`
// copies; a card whose rarity row has no such entry is at its highest level. Levelling up spends the copies
// the next level needs and raises the level by one; the battle then builds the role at the new level
// (DataMgr::GetRoleData with level -1 reads the card's level), so the level steps of the role's
// RoleLevelData row apply from the next record on.
#include <optional>
#include <string>

namespace game::data {

struct CardData;
class GameData;

class CardProgress {
public:
    // The progress of a card (null: the player has no card of the role) of a role of rarity `rare`.
    static CardProgress Of(const CardData* card, int rare);
    // The progress of the player's card of `roleId` in `profile` (the role's rarity from its table row).
    static CardProgress Of(const GameData& profile, const std::string& roleId);

    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] int level() const { return _level; }
    // The copies the next level needs; nothing at the highest level.
    [[nodiscard]] std::optional<int> need() const { return _need; }

    [[nodiscard]] bool Unlocked() const { return _level != 0 || _count != 0; }
    [[nodiscard]] bool AtHighestLevel() const { return !_need.has_value(); }
    // Unlocked, a next level exists and enough copies are held for it.
    [[nodiscard]] bool CanLevelUp() const { return Unlocked() && _need && _count >= *_need; }
    // The fill of the progress bar: copies / need, 1 at the highest level, 0 when locked.
    [[nodiscard]] float Ratio() const;
    // "count/need", "count/∞" at the highest level, "0/0" when locked.
    [[nodiscard]] std::string CountText() const;
    // level + "级", "满级" at the highest level, "未解锁" when locked.
    [[nodiscard]] std::string LevelText() const;

    // Spends the copies of the next level on the player's card of `roleId` and raises its level; false (and
    // nothing changed) when the card cannot level up.
    static bool LevelUp(GameData& profile, const std::string& roleId);

private:
    int _count = 0;
    int _level = 0;
    std::optional<int> _need;
};

}  // namespace game::data
