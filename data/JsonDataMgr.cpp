#include "data/JsonDataMgr.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "data/DataMgr.h"
#include "data/TableJson.h"
#include "data/records/TableText.h"
#include "platform/Assets.h"

// Contents
//   1. Documents: the parsed table files
//   2. Value conversion by declared field type
//   3. Rows to records through the field tables
//   4. Searching by id
//   5. Loading and the catalog lists

namespace game::data {
namespace {

using Json = JsonValue;

// ---------------------------------------------------------------------------
// 1. Documents
// ---------------------------------------------------------------------------

struct Document {
    std::string file;   // asset path with extension, for messages
    JsonDocument tree;  // the whole parsed object
    std::string table;  // name of its last property
    uint32_t tablePlace = 0;   // where that property's value is in the tree
    bool rowsChecked = false;  // its table value was found an array of objects
};

// A row of a table: its document, its index in the document's table and its place in the tree.
struct RowRef {
    size_t doc;
    size_t row;
    uint32_t place;
};

// The first row of each id of one table: the rows in load order and an open-addressed table of
// them by id (two allocations for the whole table).
class IdTable {
public:
    void ReserveMore(size_t rows) { _rows.reserve(_rows.size() + rows); }
    void Add(std::string id, const RowRef& row) { _rows.push_back({std::move(id), row}); }
    // Builds the table; of the rows with one id, the first in load order is found.
    void Settle() {
        size_t size = 16;
        while (size < _rows.size() * 2) size *= 2;
        _slots.assign(size, kEmpty);
        for (uint32_t i = 0; i < _rows.size(); ++i) {
            uint32_t& slot = _slots[SlotOf(_rows[i].id)];
            if (slot == kEmpty) slot = i;
        }
    }
    [[nodiscard]] const RowRef* Find(std::string_view id) const {
        if (_slots.empty()) return nullptr;
        const uint32_t i = _slots[SlotOf(id)];
        return i == kEmpty ? nullptr : &_rows[i].row;
    }

private:
    static constexpr uint32_t kEmpty = ~uint32_t{0};
    struct Entry {
        std::string id;
        RowRef row;
    };
    std::vector<Entry> _rows;
    std::vector<uint32_t> _slots;  // a power of two of them, at most half in use

    // The slot that holds `id`, or the empty one where it would go.
    [[nodiscard]] size_t SlotOf(std::string_view id) const {
        const size_t mask = _slots.size() - 1;
        for (size_t at = std::hash<std::string_view>{}(id) & mask;; at = (at + 1) & mask)
            if (_slots[at] == kEmpty || _rows[_slots[at]].id == id) return at;
    }
};

// The parsed documents in load order, and per table name the first row of each id.
struct Store {
    std::vector<Document> data;
    std::unordered_map<std::string, IdTable> idIndex;
};

Store& TheStore() {
    static Store store;
    return store;
}

Json TableValue(const Document& doc) { return {doc.tree, doc.tablePlace}; }

std::string Shorten(std::string text) {
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}
std::string Shorten(const Json& value) { return Shorten(value.Dump()); }

// Where a conversion is happening, for the error message. The field's path ("int_att", "map_win.gold",
// "map_num[2]") is a chain of steps, spelled out only for a message.
//
// A row is first read quickly, its members as written; a key written twice then converts both its
// values, and a field set twice stops the read (RepeatedField). Only when that read fails is the row
// read again exactly, each distinct key once in its first place with its last value, which is what
// the row means and which alone says the error: a row that reads quickly without a fault reads the
// same either way.
struct Context {
    const Document& doc;
    size_t row;
    Json rowValue;
    const Context* parent = nullptr;
    std::string_view step;  // this step's name; empty at the row
    bool bracket = false;   // written "[step]" (a map key) rather than ".step"
    bool exact = false;     // reading each distinct key once

    [[nodiscard]] Context Inner(std::string_view name, bool asKey = false) const {
        return {doc, row, rowValue, this, name, asKey, exact};
    }
    [[nodiscard]] std::string Field() const {
        if (parent == nullptr) return std::string(step);
        std::string path = parent->Field();
        if (bracket) return path + "[" + std::string(step) + "]";
        return path.empty() ? std::string(step) : path + "." + std::string(step);
    }
};

std::string RowLabel(const Context& c) {
    std::string label = "row " + std::to_string(c.row);
    Json id = c.rowValue;
    if (c.rowValue.Find("id", id) && id.is_string()) label += " (id \"" + std::string(id.GetString()) + "\")";
    return label;
}

// The quick read of a row met a field a second time.
struct RepeatedField {};

// The members of an object as the read of `c` takes them.
template <class Fn>
void ForEachMember(const Json& object, const Context& c, Fn&& fn) {
    if (c.exact) object.ForEachDistinctMember(fn);
    else object.ForEachMember(fn);
}

[[noreturn]] void Fail(const Context& c, const std::string& problem) {
    throw TableError(c.doc.file + ": table \"" + c.doc.table + "\", " + RowLabel(c) + ", field \"" + c.Field() +
                     "\": " + problem);
}

// ---------------------------------------------------------------------------
// 2. Value conversion
// ---------------------------------------------------------------------------

// The text of a scalar: a string as is, a number as written.
std::string ScalarText(const Json& v) {
    if (v.is_string()) return std::string(v.GetString());
    if (v.is_number_unsigned()) return std::to_string(v.GetUnsigned());
    if (v.is_number_integer()) return std::to_string(v.GetSigned());
    if (v.is_null()) return std::string();
    return v.Dump();
}

// `quoted` gives the JSON text of the value for a message.
template <class Quoted>
int CheckedInt(int64_t value, Quoted quoted, const Context& c) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Fail(c, "integer out of the 32-bit range: " + Shorten(quoted()));
    return static_cast<int>(value);
}
int CheckedInt(int64_t value, const Json& v, const Context& c) {
    return CheckedInt(value, [&] { return v.Dump(); }, c);
}

void Convert(int& out, const Json& v, const Context& c) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.GetUnsigned();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) Fail(c, "integer out of the 32-bit range: " + Shorten(v));
        out = static_cast<int>(u);
    } else if (v.is_number_integer()) {
        out = CheckedInt(v.GetSigned(), v, c);
    } else if (v.is_string()) {
        const auto parsed = TableText::Integer(v.GetString());
        if (!parsed) Fail(c, "expected an integer, got " + Shorten(v));
        out = CheckedInt(*parsed, v, c);
    } else {
        Fail(c, "expected an integer, got " + Shorten(v));
    }
}

void Convert(float& out, const Json& v, const Context& c) {
    if (v.is_number()) {
        const double d = v.GetDouble();
        if (std::fabs(d) > std::numeric_limits<float>::max()) Fail(c, "number out of range: " + Shorten(v));
        out = static_cast<float>(d);
    } else if (v.is_string()) {
        const auto parsed = TableText::Float(v.GetString());
        if (!parsed) Fail(c, "expected a number, got " + Shorten(v));
        out = *parsed;
    } else {
        Fail(c, "expected a number, got " + Shorten(v));
    }
}

void Convert(bool& out, const Json& v, const Context& c) {
    if (!v.is_boolean()) Fail(c, "expected true or false, got " + Shorten(v));
    out = v.GetBool();
}

// A text field: a string, or a number as its text; null leaves no text.
void Convert(std::string& out, const Json& v, const Context& c) {
    if (v.is_string()) {
        out.assign(v.GetString());  // straight into the field's own buffer
        return;
    }
    if (v.is_number() || v.is_null()) {
        out = ScalarText(v);
        return;
    }
    Fail(c, "expected a text, got " + Shorten(v));
}

void Convert(skill::ESkillTrigger& out, const Json& v, const Context& c) {
    std::optional<skill::ESkillTrigger> trigger;
    if (v.is_number_integer()) {
        trigger = skill::SkillTriggerFromInt(v.is_number_unsigned() ? int64_t(std::min<uint64_t>(v.GetUnsigned(), 1u << 30))
                                                                    : v.GetSigned());
    } else if (v.is_string()) {
        const std::string_view text = v.GetString();
        trigger = skill::SkillTriggerFromName(TableText::Trim(text));
        if (!trigger)
            if (const auto number = TableText::Integer(text)) trigger = skill::SkillTriggerFromInt(*number);
    }
    if (!trigger) Fail(c, "expected a trigger name or number, got " + Shorten(v));
    out = *trigger;
}

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }


void Convert(Vector2Int& out, const Json& v, const Context& c) {
    if (!v.is_object()) Fail(c, "expected an object with \"x\" and \"y\", got " + Shorten(v));
    ForEachMember(v, c, [&](std::string_view key, const Json& value) {
        const char axis = key.size() == 1 ? LowerAscii(key.front()) : '\0';
        if (axis == 'x') Convert(out.x, value, c.Inner("x"));
        else if (axis == 'y') Convert(out.y, value, c.Inner("y"));
    });
}

// Map keys are property names parsed as the key type.
void ConvertKey(int& out, std::string_view key, const Context& c) {
    const auto parsed = TableText::Integer(key);
    if (!parsed) Fail(c, "map key \"" + std::string(key) + "\" is not an integer");
    out = CheckedInt(*parsed, [&] { return nlohmann::json(std::string(key)).dump(); }, c);
}
void ConvertKey(std::string& out, std::string_view key, const Context&) { out = key; }

template <class K, class V>
void Convert(std::optional<OrderedMap<K, V>>& out, const Json& v, const Context& c) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_object()) Fail(c, "expected an object (a map), got " + Shorten(v));
    // Filled in place, so a record that takes row after row keeps its map's room; a row that fails
    // leaves its record to be thrown away or read again from the start.
    OrderedMap<K, V>& map = out ? *out : out.emplace();
    map.clear();
    map.reserve(v.size());
    ForEachMember(v, c, [&](std::string_view name, const Json& item) {
        K key{};
        ConvertKey(key, name, c);
        V value{};
        Convert(value, item, c.Inner(name, true));
        map.insert_or_assign(key, std::move(value));
    });
}

template <class R>
void ConvertObject(R& record, const Json& object, const Context& c);

template <class N>
concept NestedRecord = requires { N::Fields(); };

template <NestedRecord N>
void Convert(std::optional<N>& out, const Json& v, const Context& c) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_object()) Fail(c, "expected an object, got " + Shorten(v));
    N nested{};
    ConvertObject(nested, v, c);
    out = std::move(nested);
}

// ---------------------------------------------------------------------------
// 3. Rows to records
// ---------------------------------------------------------------------------

// The field table of a record class, ready for lookups by key.
template <class R>
class FieldIndex {
public:
    using Setter = void (*)(R&, const Json&, const Context&);
    struct Entry {
        std::string_view name;
        Setter set;
    };

    static const FieldIndex& Get() {
        static const FieldIndex index;
        return index;
    }

    [[nodiscard]] size_t Position(const Entry* entry) const { return static_cast<size_t>(entry - _entries.data()); }

    // The field a key names: exact name first, else the first name that differs only in letter case.
    // Rows name their fields in much the same order: the search starts after the field `next` names
    // last (a table of distinct names only) and moves `next` on.
    const Entry* Find(std::string_view key, size_t& next) const {
        const size_t n = _entries.size();
        const size_t from = _distinct && next < n ? next : 0;
        for (size_t i = from; i < n; ++i)
            if (SameKey(_entries[i].name, key)) return Found(i, next);
        for (size_t i = 0; i < from; ++i)
            if (SameKey(_entries[i].name, key)) return Found(i, next);
        for (size_t i = 0; i < n; ++i)
            if (SameFolded(_entries[i].name, key)) return Found(i, next);
        return nullptr;
    }

private:
    FieldIndex() {
        AddAll(std::make_index_sequence<std::tuple_size_v<decltype(R::Fields())>>{});
        for (size_t i = 0; i < _entries.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (_entries[i].name == _entries[j].name) _distinct = false;
    }
    // Each field's setter is a plain function made for its member.
    static constexpr auto kFields = R::Fields();
    template <size_t I>
    static void Set(R& record, const Json& v, const Context& c) {
        constexpr auto field = std::get<I>(kFields);
        static_assert(std::is_base_of_v<typename decltype(field)::Class, R>);
        Convert(record.*(field.member), v, c);
    }
    template <size_t... I>
    void AddAll(std::index_sequence<I...>) {
        _entries.reserve(sizeof...(I));
        (_entries.push_back({std::get<I>(kFields).name, &Set<I>}), ...);
    }
    const Entry* Found(size_t i, size_t& next) const {
        next = i + 1;
        return &_entries[i];
    }
    static bool SameFolded(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
        return true;
    }

    std::vector<Entry> _entries;
    bool _distinct = true;  // no two fields share a name
};

template <class R>
void ConvertObject(R& record, const Json& object, const Context& c) {
    const auto& index = FieldIndex<R>::Get();
    size_t next = 0;
    std::bitset<std::tuple_size_v<decltype(R::Fields())>> set;  // the fields set so far (the quick read)
    ForEachMember(object, c, [&](std::string_view key, const Json& value) {
        const auto* entry = index.Find(key, next);
        if (!entry) return;  // keys that name no field are ignored
        if (!c.exact) {
            const size_t field = index.Position(entry);
            if (set[field]) throw RepeatedField{};
            set[field] = true;
        }
        entry->set(record, value, c.Inner(entry->name));
    });
}

template <class T>
void ConvertRowInto(T& record, const Document& doc, size_t row, const Json& value) {
    if (!value.is_object()) {
        throw TableError(doc.file + ": table \"" + doc.table + "\", row " + std::to_string(row) +
                         ": a row must be an object, got " + Shorten(value));
    }
    bool quick = true;
    try {
        ConvertObject(record, value, Context{doc, row, value, nullptr, {}, false, false});
    } catch (const TableError&) {
        quick = false;
    } catch (const RepeatedField&) {
        quick = false;
    }
    if (quick) return;
    record = T{};
    ConvertObject(record, value, Context{doc, row, value, nullptr, {}, false, true});
}

template <class T>
std::shared_ptr<T> ConvertRow(const Document& doc, size_t row, const Json& value) {
    auto record = std::make_shared<T>();
    ConvertRowInto(*record, doc, row, value);
    return record;
}

// The rows of a table value, which must be an array of objects.
void CheckTableShape(Document& doc) {
    if (doc.rowsChecked) return;
    const Json table = TableValue(doc);
    if (!table.is_array())
        throw TableError(doc.file + ": table \"" + doc.table + "\" must be an array of rows, got " + Shorten(table));
    size_t i = 0;
    table.ForEachElement([&](const Json& row) {
        if (!row.is_object())
            throw TableError(doc.file + ": table \"" + doc.table + "\", row " + std::to_string(i) +
                             ": a row must be an object, got " + Shorten(row));
        ++i;
    });
    doc.rowsChecked = true;
}

template <class T, class Fn>
void ForEachRow(Fn&& fn) {
    auto& data = TheStore().data;
    for (size_t d = 0; d < data.size(); ++d) {
        Document& doc = data[d];
        if (doc.table != TableName<T>()) continue;
        CheckTableShape(doc);
        size_t r = 0;
        TableValue(doc).ForEachElement([&](const Json& row) { fn(doc, r++, row); });
    }
}

// ---------------------------------------------------------------------------
// 4. Searching by id
// ---------------------------------------------------------------------------

// The first row of every id of a table, built on the first search. Every row must carry "id".
const IdTable& IdIndex(std::string_view table) {
    Store& store = TheStore();
    auto found = store.idIndex.find(std::string(table));
    if (found != store.idIndex.end()) return found->second;
    IdTable index;
    for (size_t d = 0; d < store.data.size(); ++d) {
        Document& doc = store.data[d];
        if (doc.table != table) continue;
        CheckTableShape(doc);
        const Json rows = TableValue(doc);
        index.ReserveMore(rows.size());
        size_t r = 0;
        rows.ForEachElement([&](const Json& row) {
            Json id = row;
            if (!row.Find("id", id))
                throw TableError(doc.file + ": table \"" + doc.table + "\", row " + std::to_string(r) +
                                 ": the row has no \"id\"");
            index.Add(ScalarText(id), RowRef{d, r, row.Place()});
            ++r;
        });
    }
    index.Settle();
    return store.idIndex.emplace(std::string(table), std::move(index)).first->second;
}

// ---------------------------------------------------------------------------
// 5. Loading
// ---------------------------------------------------------------------------

// Spare bytes after a table's text, which the parser may read ahead into.
constexpr size_t kParserPadding = 64;

std::string DisplayName(const std::string& assetPath) {
    if (const auto file = platform::Assets::FindFile(assetPath, {".json", ".txt", ""})) {
        for (const char* ext : {".json", ".txt"}) {
            const std::string e = ext;
            if (file->size() >= e.size() && file->compare(file->size() - e.size(), e.size(), e) == 0)
                return assetPath + e;
        }
    }
    return assetPath;
}


// The rows of the tables named like T, for room only: a faulty table is found when its rows are read.
template <class T>
size_t RowCount() {
    size_t count = 0;
    for (const Document& doc : TheStore().data)
        if (doc.table == TableName<T>()) count += TableValue(doc).size();
    return count;
}

// A catalog list: the records of a table share one allocation, which lives while any of them does.
template <class T>
CatalogList<T> Shared() {
    auto block = std::make_shared<std::vector<T>>();
    block->reserve(RowCount<T>());
    ForEachRow<T>([&](const Document& doc, size_t row, const Json& value) {
        ConvertRowInto(block->emplace_back(), doc, row, value);
    });
    CatalogList<T> list;
    list.reserve(block->size());
    for (const T& record : *block) list.emplace_back(block, &record);
    return list;
}

// Every row of the tables named like T converted for its faults only: one record takes the rows in
// turn, keeping the room of its texts and maps.
template <class T>
void CheckRows() {
    T record{};
    ForEachRow<T>([&](const Document& doc, size_t row, const Json& value) { ConvertRowInto(record, doc, row, value); });
}

}  // namespace

void JsonDataMgr::Clear() {
    TheStore().data.clear();
    TheStore().idIndex.clear();
}

void JsonDataMgr::LoadDocuments() {
    Clear();
    Store& store = TheStore();
    platform::Assets::TextBuffer buffer;  // each listed file in turn
    for (const auto& listed : platform::Assets::ListTextFiles("Json")) {
        // A listed file is read straight away; an asset path the store refuses goes the long way, which
        // says why.
        std::optional<std::string> longWay;
        if (listed.file.empty()) longWay = platform::Assets::ReadText(listed.asset);
        const bool read = listed.file.empty() ? longWay.has_value()
                                              : platform::Assets::ReadTextFileInto(listed, buffer, kParserPadding);
        const std::string file =
            listed.file.empty() ? DisplayName(listed.asset) : listed.asset + (listed.file.ends_with(".json") ? ".json" : ".txt");
        if (!read) throw TableError(file + ": the table file cannot be read");
        const std::string_view text = longWay ? std::string_view(*longWay) : buffer.Text();
        if (text.empty()) continue;  // an empty asset is skipped
        const size_t spare = longWay ? longWay->capacity() - longWay->size() : kParserPadding;
        Document doc{file, JsonDocument::Parse(text, spare, file), std::string()};
        const Json root = doc.tree.Root();
        if (!root.is_object()) throw TableError(file + ": the file must hold one JSON object");
        bool named = false;
        root.ForEachDistinctMember([&](std::string_view key, const Json& value) {
            doc.table = key;
            doc.tablePlace = value.Place();
            named = true;
        });
        if (!named) throw TableError(file + ": the object is empty, so it names no table");
        if (IsTableName(doc.table)) CheckTableShape(doc);
        store.data.push_back(std::move(doc));
    }
}

void JsonDataMgr::LoadResources() {
    LoadDocuments();
    DataMgr::mapLevels = Shared<MapData>();
    DataMgr::rolls = Shared<RollData>();
    DataMgr::shops = Shared<ShopData>();
    DataMgr::scenes = Shared<SceneData>();
    DataMgr::tags = Shared<TagData>();
    DataMgr::skills = Shared<SkillData>();
    DataMgr::cardGroup = Shared<ListData>();
    DataMgr::cardLevels = Shared<CardLevelData>();
    DataMgr::roleLevels = Shared<RoleLevelData>();
    DataMgr::sceneLevels = Shared<SceneLevelData>();
    DataMgr::cardRolls = Shared<CardRollData>();
    DataMgr::malls = Shared<MallData>();
    DataMgr::descriptions = Shared<DesData>();
    DataMgr::chats = Shared<ChatData>();
    DataMgr::bullets = Shared<BulletData>();
    DataMgr::arenas = Shared<ArenaData>();
    DataMgr::arenas2 = Shared<Arena2Data>();
    DataMgr::arenas3 = Shared<Arena3Data>();
    DataMgr::intervals = Shared<IntervalData>();
    DataMgr::textTrans = Shared<TextTranData>();
    DataMgr::maps = DataMgr::GetMaps();
    DataMgr::directions = DataMgr::GetDirections();

    // The tables read on demand are checked now, so a faulty row stops the start-up
    // instead of a battle: every row converts, and the tables searched by id carry ids.
    CheckRows<RoleData>();
    CheckRows<UpRandomData>();
    for (std::string_view table : {TableName<RoleData>(), TableName<SkillData>(), TableName<BulletData>(),
                                   TableName<SceneData>()})
        (void)IdIndex(table);
}

template <class T>
std::vector<std::shared_ptr<T>> JsonDataMgr::GetDatum() {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(RowCount<T>());
    ForEachRow<T>([&](const Document& doc, size_t row, const Json& value) {
        out.push_back(ConvertRow<T>(doc, row, value));
    });
    return out;
}

template <class T>
void JsonDataMgr::ForEachRecord(const std::function<void(const T&)>& visit) {
    ForEachRow<T>([&](const Document& doc, size_t row, const Json& value) {
        T record{};
        ConvertRowInto(record, doc, row, value);
        visit(record);
    });
}

template <class T>
std::vector<SourcedRecord<T>> JsonDataMgr::GetDatumWithSource() {
    std::vector<SourcedRecord<T>> out;
    ForEachRow<T>([&](const Document& doc, size_t row, const Json& value) {
        out.push_back({ConvertRow<T>(doc, row, value), RowSource{doc.file, row}});
    });
    return out;
}

template <class T>
std::shared_ptr<T> JsonDataMgr::GetDataById(std::string_view id) {
    const auto& index = IdIndex(TableName<T>());
    const RowRef* row = index.Find(id);
    if (row == nullptr) return nullptr;
    const Document& doc = TheStore().data[row->doc];
    return ConvertRow<T>(doc, row->row, Json(doc.tree, row->place));
}

std::vector<JsonDataMgr::DocumentInfo> JsonDataMgr::Documents() {
    std::vector<DocumentInfo> out;
    out.reserve(TheStore().data.size());
    for (const auto& doc : TheStore().data) {
        DocumentInfo& info = out.emplace_back();
        info.file = doc.file;
        info.table = doc.table;
        const Json table = TableValue(doc);
        info.isArray = table.is_array();
        if (!info.isArray) continue;
        info.rows.reserve(table.size());
        table.ForEachElement([&](const Json& row) {
            RowInfo& rowInfo = info.rows.emplace_back();
            Json id = row;
            if (row.Find("id", id)) {
                rowInfo.hasId = true;
                rowInfo.id = ScalarText(id);
            }
        });
    }
    return out;
}

size_t JsonDataMgr::DocumentCount() { return TheStore().data.size(); }

#define WK_INSTANTIATE(T)                                                            \
    template std::vector<std::shared_ptr<T>> JsonDataMgr::GetDatum<T>();             \
    template void JsonDataMgr::ForEachRecord<T>(const std::function<void(const T&)>&); \
    template std::vector<SourcedRecord<T>> JsonDataMgr::GetDatumWithSource<T>();     \
    template std::shared_ptr<T> JsonDataMgr::GetDataById<T>(std::string_view id);
WK_TABLE_RECORDS(WK_INSTANTIATE)
#undef WK_INSTANTIATE

}  // namespace game::data
