// JSON forms of the profile records and of PvP snapshots.
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/profile/JsonTree.h"
#include "platform/JsonDepth.h"

namespace game::data {

using Json = nlohmann::ordered_json;

namespace {

// An absent text becomes null while an empty one stays "", so the two remain distinguishable in
// the output.
Json JsonText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

template <class V, class Fn>
Json Map(const std::optional<OrderedMap<std::string, V>>& map, Fn value) {
    // An absent map gives null; a map that exists but has no entries gives {}.
    if (!map) return nullptr;
    Json out = Json::object();
    // ordered_json appends a new key at the end, so the entries come out in the map's own order.
    for (const auto& [k, v] : *map) out[k] = value(v);
    return out;
}

Json Role(const PvpRole& r) {
    // A brace list of pairs that each start with a string becomes an object, not an array. The
    // camp is written as its number, which ReadCamp accepts alongside names.
    return Json{{"camp", static_cast<int32_t>(r.camp)}, {"x", r.x},         {"y", r.y},          {"id", r.id},
                {"level", r.level},                     {"attack", r.attack}, {"health", r.health}};
}

Json Roles(const std::vector<PvpRole>& roles) {
    Json out = Json::array();
    for (const PvpRole& r : roles) out.push_back(Role(r));
    return out;
}

// --- Reading shipped snapshots (the table reader's value rules) ---

[[noreturn]] void Fault(const std::string& where, const std::string& what) {
    // The place is a path that each reader extends before passing it on: a bad x in the first role
    // of wave 3 reports "PvpData.levels.3.roles[0].x".
    throw std::runtime_error(where + ": " + what);
}

bool SameKey(const std::string& key, std::string_view field) {
    if (key.size() != field.size()) return false;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values, which bytes of non-ASCII text can be.
    for (size_t i = 0; i < key.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(key[i])) != std::tolower(static_cast<unsigned char>(field[i])))
            return false;
    return true;
}

// The value of a field: an exact key first, else one that differs only in letter case.
const Json* Field(const Json& object, std::string_view field) {
    // The returned pointer points into `object`, so it is valid only while that object lives
    // unchanged.
    if (auto it = object.find(std::string(field)); it != object.end()) return &*it;
    // When several keys differ only in case and none is exact, the first in file order wins.
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameKey(it.key(), field)) return &it.value();
    return nullptr;
}

int32_t ParseInt(std::string_view text, const std::string& where) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers, so
    // "12" passes while " 12", "+12", "12a" and "" fail. A number too big for 32 bits fails with
    // the same message.
    if (ec != std::errc() || ptr != end) Fault(where, "'" + std::string(text) + "' is not an integer");
    return value;
}

int32_t Int(const Json& v, const std::string& where) {
    if (v.is_number_integer()) {
        // Unsigned values are checked as unsigned first: read as int64_t, 18446744073709551615
        // would turn into -1 and pass the range check below.
        if (v.is_number_unsigned()) {
            const auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fault(where, "integer out of range");
            return static_cast<int32_t>(u);
        }
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            Fault(where, "integer out of range");
        return static_cast<int32_t>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 3.0 is accepted as 3 and 3.5 is refused. The range test must come before the cast, since
        // converting an out-of-range double to int32_t is undefined.
        if (std::trunc(d) != d || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            Fault(where, "not an integer");
        return static_cast<int32_t>(d);
    }
    if (v.is_string()) return ParseInt(v.get_ref<const std::string&>(), where);
    // Booleans, null, lists and objects end here. Fault never returns, so no return value is
    // needed.
    Fault(where, "expected an integer, found " + std::string(v.type_name()));
}

std::string Str(const Json& v, const std::string& where) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    // An id written as a bare number is taken as its text, so 101 reads as "101".
    if (v.is_number()) return v.dump();
    Fault(where, "expected a string, found " + std::string(v.type_name()));
}

void ReadInt(const Json& object, std::string_view field, int& out, const std::string& where) {
    // A missing field leaves `out` at the value it came with, normally the record's default. A
    // field that is present but null is a fault, because Int refuses null.
    if (const Json* v = Field(object, field)) out = Int(*v, where + "." + std::string(field));
}

Camp ReadCamp(const Json& v, const std::string& where) {
    if (v.is_string()) {
        const auto& name = v.get_ref<const std::string&>();
        static constexpr std::pair<std::string_view, Camp> kNames[] = {
            {"None", Camp::None}, {"Red", Camp::Red}, {"Blue", Camp::Blue}, {"Neutral", Camp::Neutral}};
        // A string that matches no name is not refused yet: it goes on to Int, so "2" counts as
        // camp number 2, while an unknown word fails there as not an integer.
        for (const auto& [n, camp] : kNames)
            if (SameKey(name, n)) return camp;
    }
    const int32_t value = Int(v, where);
    // Checked before the cast so that no number outside 0 to 3 becomes a Camp.
    if (value < 0 || value > 3) Fault(where, "no camp " + std::to_string(value));
    return static_cast<Camp>(value);
}

// Missing fields keep the defaults of PvpRole, and keys not asked for here are ignored.
PvpRole ReadRole(const Json& v, const std::string& where) {
    if (!v.is_object()) Fault(where, "a role must be an object");
    PvpRole r;
    if (const Json* camp = Field(v, "camp")) r.camp = ReadCamp(*camp, where + ".camp");
    ReadInt(v, "x", r.x, where);
    ReadInt(v, "y", r.y, where);
    if (const Json* id = Field(v, "id")) r.id = Str(*id, where + ".id");
    ReadInt(v, "level", r.level, where);
    ReadInt(v, "attack", r.attack, where);
    ReadInt(v, "health", r.health, where);
    return r;
}

std::optional<std::vector<PvpRole>> ReadRoles(const Json* v, const std::string& where) {
    // Missing and null both give nullopt, while [] gives a list that is present and empty.
    // ReadLevel relies on this difference for graveyards.
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (!v->is_array()) Fault(where, "expected a list of roles");
    std::vector<PvpRole> roles;
    for (size_t i = 0; i < v->size(); ++i) roles.push_back(ReadRole((*v)[i], where + "[" + std::to_string(i) + "]"));
    return roles;
}

PvpLevelData ReadLevel(const Json& v, const std::string& where) {
    if (!v.is_object()) Fault(where, "a level must be an object");
    PvpLevelData level;
    ReadInt(v, "mapLevel", level.mapLevel, where);
    // Roles have no absent state, so a missing or null list becomes an empty one.
    level.roles = ReadRoles(Field(v, "roles"), where + ".roles").value_or(std::vector<PvpRole>{});
    level.graveyards = ReadRoles(Field(v, "graveyards"), where + ".graveyards");
    // Three cases: null clears the treasures, a missing key keeps what PvpLevelData starts with,
    // and a list is appended to that starting value. The append dereferences the optional, so its
    // default must hold a list.
    if (const Json* t = Field(v, "treasures"); t != nullptr && t->is_null()) {
        level.treasures.reset();
    } else if (t != nullptr) {
        if (!t->is_array()) Fault(where + ".treasures", "expected a list of artifact ids");
        for (size_t i = 0; i < t->size(); ++i)
            level.treasures->push_back(Str((*t)[i], where + ".treasures[" + std::to_string(i) + "]"));
    }
    return level;
}

}  // namespace

// The fields are listed by hand, so a field added to GameData must be added here too, at its
// declared position, to show up in the tree.
Json ToJsonTree(const GameData& d) {
    auto card = [](const CardData& c) { return Json{{"count", c.count}, {"level", c.level}, {"list", c.list}}; };
    auto scene = [](const SceneLevelItemData& s) {
        return Json{{"isLock", s.isLock}, {"through", s.through}, {"perfect", s.perfect},
                    {"level", s.level},   {"count", s.count}};
    };
    auto mall = [](const MallItemData& m) { return Json{{"count", m.count}, {"date", JsonText(m.date)}}; };
    auto guide = [](const SceneGuideData& g) { return Json{{"start", g.start}, {"win", g.win}}; };
    // For maps whose values, strings or ints, need no conversion of their own.
    auto same = [](const auto& v) { return Json(v); };

    Json out = Json::object();
    out["gold"] = d.gold;
    out["diamond"] = d.diamond;
    out["testPvpReward"] = d.testPvpReward;
    out["date"] = JsonText(d.date);
    out["cards"] = Map(d.cards, card);
    out["scenes"] = Map(d.scenes, scene);
    out["malls"] = Map(d.malls, mall);
    out["cardsRateUp"] = Map(d.cardsRateUp, same);
    out["chats"] = Map(d.chats, guide);
    out["curSceneLevel"] = d.curSceneLevel;
    out["adventureLevel"] = JsonText(d.adventureLevel);
    out["curGroupId"] = d.curGroupId;
    // The parentheses matter: Json{...} around a single value could wrap it in an extra
    // one-element array.
    out["groups"] = d.groups ? Json(*d.groups) : Json(nullptr);
    out["isRebirth"] = d.isRebirth;
    out["isRewardDouble"] = d.isRewardDouble;
    out["isLockPvp"] = d.isLockPvp;
    out["oldStar"] = d.oldStar;
    out["rankStar"] = d.rankStar;
    out["seasonReward"] = d.seasonReward;
    out["rankRewards"] = Map(d.rankRewards, same);
    out["isGuide"] = d.isGuide;
    return out;
}

Json ToJsonTree(const SettingData& d) {
    Json out{{"music", d.music},
             {"sound", d.sound},
             {"language", d.language},
             {"moveMode", d.moveMode},
             {"idleMode", d.idleMode}};
    if (d.battleSpeed != 1) out["battleSpeed"] = d.battleSpeed;  // as in the save: written only when not 1
    return out;
}

Json ToJsonTree(const PvpData& d) {
    Json out = Json::object();
    if (!d.levels) {
        out["levels"] = nullptr;
        return out;
    }
    Json levels = Json::object();
    for (const auto& [wave, level] : *d.levels) {
        // JSON keys are text, so wave 3 is stored under "3"; PvpDataFromJsonTree parses it back to
        // a number.
        levels[std::to_string(wave)] = Json{
            {"mapLevel", level.mapLevel},
            {"roles", Roles(level.roles)},
            {"graveyards", level.graveyards ? Roles(*level.graveyards) : Json(nullptr)},
            {"treasures", level.treasures ? Json(*level.treasures) : Json(nullptr)},
        };
    }
    out["levels"] = std::move(levels);
    return out;
}

PvpData PvpDataFromJsonTree(const Json& tree) {
    if (!tree.is_object()) Fault("PvpData", "expected an object");
    PvpData data;
    const Json* levels = Field(tree, "levels");
    if (levels == nullptr || levels->is_null()) return data;
    if (!levels->is_object()) Fault("PvpData.levels", "expected an object keyed by wave number");
    // Created before the loop so that an empty object yields a present, empty map rather than an
    // absent one.
    data.levels.emplace();
    for (auto it = levels->begin(); it != levels->end(); ++it) {
        const std::string where = "PvpData.levels." + it.key();
        const int32_t wave = ParseInt(it.key(), where);
        // Different keys can name the same wave, as "1" and "01" do; the later one replaces the
        // earlier.
        data.levels->insert_or_assign(wave, ReadLevel(it.value(), where));
    }
    return data;
}

PvpData PvpDataFromJson(std::string_view text) {
    Json tree;
    try {
        // Both failures of the parser are rethrown as std::runtime_error, the type Fault throws,
        // so a caller has one type to catch for bad text and bad content.
        tree = platform::ParseJsonBounded<Json>(text);
    } catch (const platform::JsonTooDeep& e) {
        throw std::runtime_error(std::string("PvpData: not valid JSON: ") + e.what());
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("PvpData: not valid JSON: ") + e.what());
    }
    return PvpDataFromJsonTree(tree);
}

// A negative indent puts everything on one line. dump throws when a string is not valid UTF-8.
std::string PvpDataToJson(const PvpData& data, int indent) { return ToJsonTree(data).dump(indent); }

namespace shipped_board_detail {

// A value on one line: {"a": 1, "b": [2, 3]}.
std::string Inline(const Json& value) {
    std::string out;
    if (value.is_object()) {
        // `out` is empty only before the first item, which decides the separator. Dumping the key
        // as JSON adds its quotes and escapes.
        for (const auto& [key, item] : value.items()) out += (out.empty() ? "" : ", ") + Json(key).dump() + ": " + Inline(item);
        return "{" + out + "}";
    }
    if (value.is_array()) {
        for (const auto& item : value) out += (out.empty() ? "" : ", ") + Inline(item);
        return "[" + out + "]";
    }
    return value.dump();
}

// A list of records, one a line under the key's indentation; "[]" when empty.
std::string Lines(const Json& list, const std::string& indent) {
    // Null counts as no list, so absent graveyards are written as [] in the shipped form and read
    // back as present but empty.
    if (!list.is_array() || list.empty()) return "[]";
    std::string out = "[";
    // With two items and an indent of six spaces, each item starts on its own line after eight
    // spaces, and the closing bracket returns to six.
    for (size_t i = 0; i < list.size(); ++i) out += (i ? ",\n" : "\n") + indent + "  " + Inline(list[i]);
    return out + "\n" + indent + "]";
}

}  // namespace shipped_board_detail

std::string PvpDataToShippedJson(const PvpData& data) {
    using shipped_board_detail::Inline;
    using shipped_board_detail::Lines;
    const Json tree = ToJsonTree(data);
    std::string out = "{\n  \"levels\": {";
    // Still true after the loop when no level was written; the end of the text then closes the
    // braces as {} on the same line.
    bool first = true;
    if (tree.contains("levels") && tree["levels"].is_object())
        for (const auto& [wave, level] : tree["levels"].items()) {
            out += std::string(first ? "\n" : ",\n") + "    " + Json(wave).dump() + ": {\n";
            first = false;
            out += "      \"mapLevel\": " + Inline(level.value("mapLevel", Json(0))) + ",\n";
            out += "      \"roles\": " + Lines(level.value("roles", Json::array()), "      ") + ",\n";
            out += "      \"graveyards\": " + Lines(level.value("graveyards", Json::array()), "      ") + ",\n";
            // Treasures go through Inline rather than Lines, so an absent list stays null here.
            out += "      \"treasures\": " + Inline(level.value("treasures", Json::array())) + "\n    }";
        }
    return out + (first ? "" : "\n  ") + "}\n}\n";
}

}  // namespace game::data
