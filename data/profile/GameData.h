#pragma once
// The player's profile: currencies, card collection, stage progress, mall state, decks and arena season.
//
// One GameData lives in GameMgr for the whole run and is saved (file "Save") whenever a screen changes it.
// Every field is saved, in the order declared here. Maps keep their insertion order; a map or list that
// an older profile lacks is absent (nullopt) until Init or InitMall creates it.
//
// Contents
//   1. Nested records: CardData, SceneLevelItemData, MallItemData, SceneGuideData
//   2. GameData: fields, Init, InitMall, AddCard, AddGold, AddDiamond
//   3. Save-file mapping
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {
class ValueView;
}

namespace game::data {

// A saved map: absent (nullopt) until created.
template <class K, class V>
using SaveMap = std::optional<OrderedMap<K, V>>;

// 1. Nested records ---------------------------------------------------------------------------------

// The player's card of one role.
struct CardData {
    int count = 0;     // copies held toward the next card level
    int level = 0;     // card level; 0 = not unlocked
    std::string list;  // id of the card group the role belongs to

    CardData() = default;
    // A locked card of the group `groupId` (no copies, level 0).
    explicit CardData(std::string groupId) : list(std::move(groupId)) {}
    CardData(const CardData&) = default;
    CardData& operator=(const CardData&) = default;
    bool operator==(const CardData&) const = default;
};

// Progress of one stage.
struct SceneLevelItemData {
    bool isLock = false;  // the stage is locked
    int through = 0;      // clearance chest: 0 not earned, 1 earned, 2 claimed
    int perfect = 0;      // no-damage chest: 0 not earned, 1 earned, 2 claimed
    int level = 0;        // stars of progress, 0 to 3
    int count = 0;        // progress toward the first star: last wave reached minus 1
    bool operator==(const SceneLevelItemData&) const = default;
};

// Purchases of one mall item.
struct MallItemData {
    int count = 0;                    // purchases since the daily reset
    std::optional<std::string> date;  // time of the last stamped purchase; absent before the first
    bool operator==(const MallItemData&) const = default;
};

// Which dialogues of a stage were shown.
struct SceneGuideData {
    bool start = false;
    bool win = false;
    bool operator==(const SceneGuideData&) const = default;
};

// 2. GameData -----------------------------------------------------------------------------------------

class GameData {
public:
    int gold = 0;
    int diamond = 0;
    int testPvpReward = 0;                              // saved, never read
    std::optional<std::string> date;                    // last daily reset (UTC, invariant text)
    SaveMap<std::string, CardData> cards;               // role id -> card
    SaveMap<std::string, SceneLevelItemData> scenes;    // stage id -> progress
    SaveMap<std::string, MallItemData> malls;           // mall key -> purchases of the day
    SaveMap<std::string, std::string> cardsRateUp;      // card roll id -> raised card group id
    SaveMap<std::string, SceneGuideData> chats;         // stage id -> dialogues shown
    std::string curSceneLevel;                          // selected stage
    std::optional<std::string> adventureLevel;          // adventure stage remembered during an arena battle; absent before
    int curGroupId = 0;                                 // index of the current deck in `groups`
    std::optional<std::vector<std::vector<std::string>>> groups;  // decks of card-group ids
    bool isRebirth = false;       // the battle's revive offer was used
    bool isRewardDouble = false;  // the day's double reward was used
    bool isLockPvp = false;       // the arena is open
    int oldStar = 0;              // rank stars of the season before
    int rankStar = 0;             // rank stars of the current season
    int seasonReward = 0;         // season chest: 1 claimable, 2 claimed
    SaveMap<std::string, int> rankRewards;  // arena tier id -> 0 not claimed, 1 claimed
    bool isGuide = false;                   // the tutorial was offered

    // Sets this object up as a new profile from the tables (card groups and stages); returns it.
    GameData& Init();
    // Fills what an older profile lacks and performs the daily and monthly resets, at the current time.
    void InitMall();
    // The same at a given time (UTC).
    void InitMall(std::chrono::system_clock::time_point now);
    // A new arena season (the first day of a month): the rank stars become last season's, the season chest
    // opens, every tier chest closes again.
    void StartSeason();
    // Gives `count` copies of a role's card; the first copy ever unlocks it at level 1.
    // Logs "no card:" + id when the profile has no card of the role.
    void AddCard(const std::string& id, int count);
    void AddGold(int value) { gold += value; }
    void AddDiamond(int value) { diamond += value; }

    bool operator==(const GameData&) const = default;
};

// Time as the daily reset writes it: the invariant general format "MM/dd/yyyy HH:mm:ss" (UTC fields).
[[nodiscard]] std::string FormatInvariantTime(std::chrono::system_clock::time_point time);
// Reads a time written that way (one- or two-digit month, day and hour are accepted, seconds optional).
[[nodiscard]] std::optional<std::chrono::sys_seconds> ParseInvariantTime(std::string_view text);

// 3. Save-file mapping --------------------------------------------------------------------------------

// The save file of a profile. Throws platform::nrbf::WriteError when a text is not valid UTF-8.
[[nodiscard]] std::string EncodeSave(const GameData& data);
// Reads a save file's root object. Throws platform::nrbf::FormatError when it is not a
// Game.Data.GameData of the expected shape.
void DecodeSave(const platform::nrbf::ValueView& root, GameData& out);
// The same through a value tree, for tools and tests.
[[nodiscard]] platform::nrbf::Value ToNrbf(const GameData& data);
void FromNrbf(const platform::nrbf::Value& value, GameData& out);

}  // namespace game::data
