/*
 * Holds the numbers of the loaded tables and of the arena boards to kMaxContentMagnitude and turns
 * a breach into one line of text. For table rows, CheckTable names the row and a Walker goes
 * through the field list that the record type publishes, picking the test at compile time from the
 * type of the value. Boards go through CheckBoard, which names its fields by hand but uses the
 * same Walker, so both give the same wording. A Walker keeps nothing but a reference to the
 * caller's list. The tables must be loaded before either entry point runs.
 */
#include "data/ContentNumbers.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <type_traits>

#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/TableError.h"
#include "data/profile/ProfileStore.h"

namespace game::data {

namespace content_numbers_detail {

template <class T>
concept HasFields = requires { T::Fields(); };

template <class T>
struct IsTableMap : std::false_type {};
template <class K, class V>
struct IsTableMap<std::optional<OrderedMap<K, V>>> : std::true_type {};

template <class V>
std::string Text(const V& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Walks one value of a record: numbers are held to the bound, records and maps are walked.
class Walker {
public:
    explicit Walker(std::vector<std::string>& out) : _out(out) {}

    // Fields() gives a tuple of descriptors, each with a name and a member pointer, and the fold
    // visits them in that order. A field left out of Fields() is therefore not checked.
    template <class T>
    void Record(const std::string& where, const T& record) {
        std::apply([&](const auto&... field) { (Value(where, field.name, record.*(field.member)), ...); },
                   T::Fields());
    }

    template <class V>
    void Value(const std::string& where, const std::string& field, const V& value) {
        if constexpr (std::is_same_v<V, int>) {
            // llabs widens to long long first, so the lowest int, whose magnitude does not fit in
            // an int, is still measured correctly. Exactly 1000000 passes and 1000001 is reported.
            if (std::llabs(value) > kMaxContentMagnitude) Report(where, field, Text(value));
        } else if constexpr (std::is_floating_point_v<V>) {
            // NaN compares false with everything, so the magnitude test alone would let it
            // through.
            if (!std::isfinite(value) || std::fabs(value) > kMaxContentMagnitude) Report(where, field, Text(value));
        } else if constexpr (IsTableMap<V>::value) {
            if (!value) return;
            // The key joins the field name, so 2000000 under key 3 of map_rare is reported as
            // "map_rare.3 = 2000000".
            for (const auto& [key, item] : *value) Value(where, field + "." + Text(key), item);
        } else if constexpr (HasFields<V>) {
            Record(where + " " + field, value);
        }
    }

private:
    void Report(const std::string& where, const std::string& field, const std::string& value) {
        _out.push_back(where + ": " + field + " = " + value + " is beyond what the game can hold (at most ±" +
                       std::to_string(kMaxContentMagnitude) + ")");
    }

    std::vector<std::string>& _out;
};

template <class T>
void CheckTable(std::vector<std::string>& out) {
    Walker walker(out);
    for (const auto& row : JsonDataMgr::GetDatumWithSource<T>()) {
        std::string where = row.source.file + " row " + std::to_string(row.source.row);
        if (!row.record->id.empty()) where += " (" + row.record->id + ")";
        walker.Record(where, *row.record);
    }
}

template <class... T>
void CheckTables(std::vector<std::string>& out) {
    (CheckTable<T>(out), ...);
}

void CheckBoard(std::vector<std::string>& out, const std::string& where, const PvpData& board) {
    if (!board.levels) return;
    Walker walker(out);
    for (const auto& [wave, level] : *board.levels) {
        const std::string at = where + " wave " + std::to_string(wave);
        walker.Value(at, "mapLevel", level.mapLevel);
        for (size_t i = 0; i < level.roles.size(); ++i) {
            const PvpRole& role = level.roles[i];
            const std::string r = at + " role " + std::to_string(i) + (role.id.empty() ? "" : " (" + role.id + ")");
            walker.Value(r, "x", role.x);
            walker.Value(r, "y", role.y);
            walker.Value(r, "level", role.level);
            walker.Value(r, "attack", role.attack);
            walker.Value(r, "health", role.health);
        }
    }
}

}  // namespace content_numbers_detail

std::vector<std::string> FindNumberProblems() {
    std::vector<std::string> out;
    content_numbers_detail::CheckTables<MapData, PosData, DirectionData, RollData, ShopData, SceneData, TagData,
                                        SkillData, ListData, CardLevelData, RoleLevelData, SceneLevelData,
                                        CardRollData, MallData, DesData, ChatData, BulletData, ArenaData, Arena2Data,
                                        Arena3Data, IntervalData, TextTranData, RoleData, UpRandomData>(out);
    return out;
}

std::vector<std::string> FindArenaBoardProblems() {
    std::vector<std::string> out;
    std::set<int> seen;
    for (const auto& arena : DataMgr::arenas3) {
        const int level = arena->int_level;
        // A repeated level gives one message per extra row, and its boards are not read again,
        // which would double their messages.
        if (!seen.insert(level).second) {
            out.push_back("Arena3Data: the arena level " + std::to_string(level) + " appears twice");
            continue;
        }
        // The try sits inside the loop, so a level whose boards do not load adds its own message
        // and the later levels are still checked.
        try {
            for (const auto& [asset, board] : ProfileStore::ShippedPvp(level))
                content_numbers_detail::CheckBoard(out, asset, *board);
        } catch (const TableError& e) {
            out.emplace_back(e.what());
        }
    }
    return out;
}

}  // namespace game::data
