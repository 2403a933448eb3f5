#pragma once
// A PvP snapshot: the player's board at the end of each wave's production phase, which later arena
// battles meet as an opponent.
//
// The battle scene owns one PvpData and calls Add at the end of every production phase; a won long stage
// files it under an arena level (saved under "pvp_data/<level>/"). Shipped snapshots are JSON assets of
// the same shape. All fields are saved, in the order declared here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Camp.h"
#include "data/GridPoint.h"
#include "data/OrderedMap.h"
#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {
class ValueView;
}

namespace game::data {

// One card of the battle as it was recorded.
struct PvpRole {
    Camp camp = Camp::None;  // Blue: on the player's board; Neutral: on neutral land; None: not on the board
    int x = 0;               // the card's cell on the board; 0 otherwise
    int y = 0;
    std::string id;          // role id
    int level = 0;           // the player's card level of the role when recorded (0 without a card)
    int attack = 0;          // attack gained during the run (the record's attackExtra)
    int health = 0;          // health gained during the run
    bool operator==(const PvpRole&) const = default;
};

// The board of one wave.
struct PvpLevelData {
    int mapLevel = 0;                                 // the player's board level (1 to 5)
    std::vector<PvpRole> roles;                       // one per card of the battle, in card-list order
    std::optional<std::vector<PvpRole>> graveyards;   // never filled; absent in stored records
    // Artifact ids in the order they were gained; created empty, null only when a file says so.
    std::optional<std::vector<std::string>> treasures = std::vector<std::string>{};
    bool operator==(const PvpLevelData&) const = default;
};

// What the battle tells PvpData::Add about the moment of recording. Filled by the battle scene, so the
// snapshot code needs nothing of the battle itself. Records are told apart by identity (`record`).
struct PvpBoard {
    struct Card {
        const void* record = nullptr;  // the role record of the battle's card list
        std::string id;                // its role id
        int attackExtra = 0;
        int health = 0;
    };
    struct Placed {
        const void* record = nullptr;  // the record the role on the board carries
        Vector2Int cell;
    };
    int wave = 0;                        // the current wave's help_num2
    int mapLevel = 0;                    // the player's board level
    std::vector<std::string> treasures;  // the battle's artifact ids, in order
    std::vector<Card> cards;             // the battle's card list, in order
    std::vector<Placed> blues;           // the player-side roles on the board, in the role manager's order
    std::vector<Placed> neutrals;        // the neutral roles, in the role manager's order
};

class PvpData {
public:
    // Wave number -> the board at the end of that wave's production phase; created on first use.
    std::optional<OrderedMap<int, PvpLevelData>> levels;

    // Records the board of the current wave unless that wave already has an entry.
    // `cardLevel` gives the player's card level of a role, or nothing without a card.
    void Add(const PvpBoard& board, const std::function<std::optional<int>(const std::string& id)>& cardLevel);

    bool operator==(const PvpData&) const = default;
};

// The save file of a snapshot. Throws platform::nrbf::WriteError when a text is not valid UTF-8.
[[nodiscard]] std::string EncodeSave(const PvpData& data);
// Reads a save file's root object. Throws platform::nrbf::FormatError when it is not a
// Game.Data.PvpData of the expected shape.
void DecodeSave(const platform::nrbf::ValueView& root, PvpData& out);
// The same through a value tree, for tools and tests.
[[nodiscard]] platform::nrbf::Value ToNrbf(const PvpData& data);
void FromNrbf(const platform::nrbf::Value& value, PvpData& out);

// The JSON form of shipped snapshots: {"levels": {"<wave>": {"mapLevel", "roles", "graveyards",
// "treasures"}}} with roles {"camp" (its number), "x", "y", "id", "level", "attack", "health"}.
// Keys match regardless of letter case, numbers may be written as strings, unknown keys are ignored.
// Throws std::runtime_error with the place of the fault when the text is not a valid PvpData.
[[nodiscard]] PvpData PvpDataFromJson(std::string_view text);
[[nodiscard]] std::string PvpDataToJson(const PvpData& data, int indent = 2);
// The same in the layout of the shipped files (assets/pvp_data/<level>/): a wave's records one a line, its
// lists of ids on one line. Reading a shipped file and writing it this way gives the file again.
[[nodiscard]] std::string PvpDataToShippedJson(const PvpData& data);

}  // namespace game::data
