#include "data/JsonDataMgr.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "data/DataMgr.h"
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

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------
// 1. Documents
// ---------------------------------------------------------------------------

struct Document {
    std::string file;   // asset path with extension, for messages
    Json root;          // the whole parsed object
    std::string table;  // name of its last property
};

// The parsed documents in load order, and per table name the first row of each id.
struct Store {
    std::vector<Document> data;
    struct RowRef {
        size_t doc;
        size_t row;
    };
    std::unordered_map<std::string, std::unordered_map<std::string, RowRef>> idIndex;
};

Store& TheStore() {
    static Store store;
    return store;
}

const Json& TableValue(const Document& doc) { return doc.root.back(); }

std::string Shorten(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// Where a conversion is happening, for the error message.
struct Context {
    const Document& doc;
    size_t row;
    const Json& rowValue;
    std::string field;  // "int_att", "map_win.gold", "map_num[2]"
};

std::string RowLabel(const Context& c) {
    std::string label = "row " + std::to_string(c.row);
    if (c.rowValue.is_object()) {
        auto it = c.rowValue.find("id");
        if (it != c.rowValue.end() && it->is_string()) label += " (id \"" + it->get<std::string>() + "\")";
    }
    return label;
}

[[noreturn]] void Fail(const Context& c, const std::string& problem) {
    throw TableError(c.doc.file + ": table \"" + c.doc.table + "\", " + RowLabel(c) + ", field \"" + c.field +
                     "\": " + problem);
}

// ---------------------------------------------------------------------------
// 2. Value conversion
// ---------------------------------------------------------------------------

// The text of a scalar: a string as is, a number as written.
std::string ScalarText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_null()) return std::string();
    return v.dump();
}

int CheckedInt(int64_t value, const Json& v, const Context& c) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Fail(c, "integer out of the 32-bit range: " + Shorten(v));
    return static_cast<int>(value);
}

void Convert(int& out, const Json& v, const Context& c) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) Fail(c, "integer out of the 32-bit range: " + Shorten(v));
        out = static_cast<int>(u);
    } else if (v.is_number_integer()) {
        out = CheckedInt(v.get<int64_t>(), v, c);
    } else if (v.is_string()) {
        const auto parsed = TableText::Integer(v.get_ref<const std::string&>());
        if (!parsed) Fail(c, "expected an integer, got " + Shorten(v));
        out = CheckedInt(*parsed, v, c);
    } else {
        Fail(c, "expected an integer, got " + Shorten(v));
    }
}

void Convert(float& out, const Json& v, const Context& c) {
    if (v.is_number()) {
        const double d = v.get<double>();
        if (std::fabs(d) > std::numeric_limits<float>::max()) Fail(c, "number out of range: " + Shorten(v));
        out = static_cast<float>(d);
    } else if (v.is_string()) {
        const auto parsed = TableText::Float(v.get_ref<const std::string&>());
        if (!parsed) Fail(c, "expected a number, got " + Shorten(v));
        out = *parsed;
    } else {
        Fail(c, "expected a number, got " + Shorten(v));
    }
}

void Convert(bool& out, const Json& v, const Context& c) {
    if (!v.is_boolean()) Fail(c, "expected true or false, got " + Shorten(v));
    out = v.get<bool>();
}

// A text field: a string, or a number as its text; null leaves no text.
void Convert(std::string& out, const Json& v, const Context& c) {
    if (v.is_string() || v.is_number() || v.is_null()) {
        out = ScalarText(v);
        return;
    }
    Fail(c, "expected a text, got " + Shorten(v));
}

void Convert(skill::ESkillTrigger& out, const Json& v, const Context& c) {
    std::optional<skill::ESkillTrigger> trigger;
    if (v.is_number_integer()) {
        trigger = skill::SkillTriggerFromInt(v.is_number_unsigned() ? int64_t(std::min<uint64_t>(v.get<uint64_t>(), 1u << 30))
                                                                    : v.get<int64_t>());
    } else if (v.is_string()) {
        const auto& text = v.get_ref<const std::string&>();
        trigger = skill::SkillTriggerFromName(TableText::Trim(text));
        if (!trigger)
            if (const auto number = TableText::Integer(text)) trigger = skill::SkillTriggerFromInt(*number);
    }
    if (!trigger) Fail(c, "expected a trigger name or number, got " + Shorten(v));
    out = *trigger;
}

char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = LowerAscii(ch);
    return out;
}

void Convert(Vector2Int& out, const Json& v, const Context& c) {
    if (!v.is_object()) Fail(c, "expected an object with \"x\" and \"y\", got " + Shorten(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string key = Lower(it.key());
        if (key != "x" && key != "y") continue;
        Context inner{c.doc, c.row, c.rowValue, c.field + "." + key};
        Convert(key == "x" ? out.x : out.y, it.value(), inner);
    }
}

// Map keys are property names parsed as the key type.
void ConvertKey(int& out, const std::string& key, const Context& c) {
    const auto parsed = TableText::Integer(key);
    if (!parsed) Fail(c, "map key \"" + key + "\" is not an integer");
    out = CheckedInt(*parsed, Json(key), c);
}
void ConvertKey(std::string& out, const std::string& key, const Context&) { out = key; }

template <class K, class V>
void Convert(std::optional<OrderedMap<K, V>>& out, const Json& v, const Context& c) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_object()) Fail(c, "expected an object (a map), got " + Shorten(v));
    OrderedMap<K, V> map;
    map.reserve(v.size());
    for (auto it = v.begin(); it != v.end(); ++it) {
        K key{};
        ConvertKey(key, it.key(), c);
        V value{};
        Context inner{c.doc, c.row, c.rowValue, c.field + "[" + it.key() + "]"};
        Convert(value, it.value(), inner);
        map.insert_or_assign(key, std::move(value));
    }
    out = std::move(map);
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
    using Setter = std::function<void(R&, const Json&, const Context&)>;
    struct Entry {
        std::string_view name;
        Setter set;
    };

    static const FieldIndex& Get() {
        static const FieldIndex index;
        return index;
    }

    // The field a key names: exact name first, else the name that differs only in letter case.
    const Entry* Find(const std::string& key) const {
        if (auto it = _exact.find(key); it != _exact.end()) return &_entries[it->second];
        if (auto it = _folded.find(Lower(key)); it != _folded.end()) return &_entries[it->second];
        return nullptr;
    }

private:
    FieldIndex() {
        std::apply([this](const auto&... field) { (this->Add(field), ...); }, R::Fields());
    }
    template <class C, class M>
    void Add(const FieldDef<C, M>& field) {
        static_assert(std::is_base_of_v<C, R>);
        const size_t i = _entries.size();
        M C::*member = field.member;
        _entries.push_back({field.name, [member](R& r, const Json& v, const Context& c) { Convert(r.*member, v, c); }});
        _exact.emplace(field.name, i);
        _folded.emplace(Lower(field.name), i);
    }

    std::vector<Entry> _entries;
    std::unordered_map<std::string, size_t> _exact;
    std::unordered_map<std::string, size_t> _folded;
};

template <class R>
void ConvertObject(R& record, const Json& object, const Context& c) {
    const auto& index = FieldIndex<R>::Get();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto* entry = index.Find(it.key());
        if (!entry) continue;  // keys that name no field are ignored
        Context inner{c.doc, c.row, c.rowValue,
                      c.field.empty() ? std::string(entry->name) : c.field + "." + std::string(entry->name)};
        entry->set(record, it.value(), inner);
    }
}

template <class T>
std::shared_ptr<T> ConvertRow(const Document& doc, size_t row) {
    const Json& value = TableValue(doc)[row];
    Context c{doc, row, value, ""};
    if (!value.is_object()) {
        throw TableError(doc.file + ": table \"" + doc.table + "\", row " + std::to_string(row) +
                         ": a row must be an object, got " + Shorten(value));
    }
    auto record = std::make_shared<T>();
    ConvertObject(*record, value, c);
    return record;
}

// The rows of a table value, which must be an array of objects.
void CheckTableShape(const Document& doc) {
    const Json& table = TableValue(doc);
    if (!table.is_array())
        throw TableError(doc.file + ": table \"" + doc.table + "\" must be an array of rows, got " + Shorten(table));
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i].is_object())
            throw TableError(doc.file + ": table \"" + doc.table + "\", row " + std::to_string(i) +
                             ": a row must be an object, got " + Shorten(table[i]));
}

template <class T, class Fn>
void ForEachRow(Fn&& fn) {
    const auto& data = TheStore().data;
    for (size_t d = 0; d < data.size(); ++d) {
        const Document& doc = data[d];
        if (doc.table != TableName<T>()) continue;
        CheckTableShape(doc);
        const size_t count = TableValue(doc).size();
        for (size_t r = 0; r < count; ++r) fn(doc, r);
    }
}

// ---------------------------------------------------------------------------
// 4. Searching by id
// ---------------------------------------------------------------------------

// The first row of every id of a table, built on the first search. Every row must carry "id".
const std::unordered_map<std::string, Store::RowRef>& IdIndex(std::string_view table) {
    Store& store = TheStore();
    auto found = store.idIndex.find(std::string(table));
    if (found != store.idIndex.end()) return found->second;
    std::unordered_map<std::string, Store::RowRef> index;
    for (size_t d = 0; d < store.data.size(); ++d) {
        const Document& doc = store.data[d];
        if (doc.table != table) continue;
        CheckTableShape(doc);
        const Json& rows = TableValue(doc);
        for (size_t r = 0; r < rows.size(); ++r) {
            auto it = rows[r].find("id");
            if (it == rows[r].end())
                throw TableError(doc.file + ": table \"" + doc.table + "\", row " + std::to_string(r) +
                                 ": the row has no \"id\"");
            index.try_emplace(ScalarText(*it), Store::RowRef{d, r});  // the first match wins
        }
    }
    return store.idIndex.emplace(std::string(table), std::move(index)).first->second;
}

// ---------------------------------------------------------------------------
// 5. Loading
// ---------------------------------------------------------------------------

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

template <class T>
CatalogList<T> Shared() {
    CatalogList<T> list;
    auto records = JsonDataMgr::GetDatum<T>();
    list.reserve(records.size());
    for (auto& r : records) list.push_back(std::move(r));
    return list;
}

}  // namespace

void JsonDataMgr::Clear() {
    TheStore().data.clear();
    TheStore().idIndex.clear();
}

void JsonDataMgr::LoadDocuments() {
    Clear();
    Store& store = TheStore();
    for (const auto& path : platform::Assets::ListTexts("Json")) {
        const auto text = platform::Assets::ReadText(path);
        const std::string file = DisplayName(path);
        if (!text) throw TableError(file + ": the table file cannot be read");
        if (text->empty()) continue;  // an empty asset is skipped
        Document doc{file, Json(), std::string()};
        try {
            doc.root = Json::parse(*text);
        } catch (const nlohmann::json::exception& e) {
            throw TableError(file + ": not valid JSON: " + e.what());
        }
        if (!doc.root.is_object()) throw TableError(file + ": the file must hold one JSON object");
        if (doc.root.empty()) throw TableError(file + ": the object is empty, so it names no table");
        doc.table = (--doc.root.end()).key();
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
    (void)GetDatum<RoleData>();
    (void)GetDatum<UpRandomData>();
    for (std::string_view table : {TableName<RoleData>(), TableName<SkillData>(), TableName<BulletData>(),
                                   TableName<SceneData>()})
        (void)IdIndex(table);
}

template <class T>
std::vector<std::shared_ptr<T>> JsonDataMgr::GetDatum() {
    std::vector<std::shared_ptr<T>> out;
    ForEachRow<T>([&](const Document& doc, size_t row) { out.push_back(ConvertRow<T>(doc, row)); });
    return out;
}

template <class T>
std::vector<SourcedRecord<T>> JsonDataMgr::GetDatumWithSource() {
    std::vector<SourcedRecord<T>> out;
    ForEachRow<T>([&](const Document& doc, size_t row) {
        out.push_back({ConvertRow<T>(doc, row), RowSource{doc.file, row}});
    });
    return out;
}

template <class T>
std::shared_ptr<T> JsonDataMgr::GetDataById(std::string_view id) {
    const auto& index = IdIndex(TableName<T>());
    const auto it = index.find(std::string(id));
    if (it == index.end()) return nullptr;
    return ConvertRow<T>(TheStore().data[it->second.doc], it->second.row);
}

std::vector<JsonDataMgr::DocumentInfo> JsonDataMgr::Documents() {
    std::vector<DocumentInfo> out;
    out.reserve(TheStore().data.size());
    for (const auto& doc : TheStore().data) {
        DocumentInfo& info = out.emplace_back();
        info.file = doc.file;
        info.table = doc.table;
        const Json& table = TableValue(doc);
        info.isArray = table.is_array();
        if (!info.isArray) continue;
        info.rows.resize(table.size());
        for (size_t r = 0; r < table.size(); ++r) {
            if (!table[r].is_object()) continue;
            if (auto it = table[r].find("id"); it != table[r].end()) {
                info.rows[r].hasId = true;
                info.rows[r].id = ScalarText(*it);
            }
        }
    }
    return out;
}

size_t JsonDataMgr::DocumentCount() { return TheStore().data.size(); }

#define WK_INSTANTIATE(T)                                                            \
    template std::vector<std::shared_ptr<T>> JsonDataMgr::GetDatum<T>();             \
    template std::vector<SourcedRecord<T>> JsonDataMgr::GetDatumWithSource<T>();     \
    template std::shared_ptr<T> JsonDataMgr::GetDataById<T>(std::string_view id);
WK_TABLE_RECORDS(WK_INSTANTIATE)
#undef WK_INSTANTIATE

}  // namespace game::data
