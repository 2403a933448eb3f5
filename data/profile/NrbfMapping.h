#pragma once
// Shared pieces of the save-file mapping of the profile records: value builders for strings, maps
// and lists, and their checked readers. Used by the record .cpp files only.
#include <optional>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "data/profile/SaveFormat.h"
#include "platform/nrbf/Collections.h"

namespace game::data::nrbfmap {

namespace nrbf = platform::nrbf;

inline nrbf::Type Int32Type() { return nrbf::Type::Primitive(nrbf::PrimitiveType::Int32); }
inline nrbf::Type StringType() { return nrbf::Type::String(); }
inline nrbf::MemberType Int32Member() { return nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32); }
inline nrbf::MemberType BoolMember() { return nrbf::MemberType::Primitive(nrbf::PrimitiveType::Boolean); }
inline nrbf::MemberType SingleMember() { return nrbf::MemberType::Primitive(nrbf::PrimitiveType::Single); }
inline nrbf::MemberType StringMember() { return nrbf::MemberType::String(); }

// The layout every object of one of the game's saved classes shares (build it once, keep it).
inline std::shared_ptr<const nrbf::ClassLayout> SaveLayout(std::string_view className,
                                                          std::vector<std::pair<std::string, nrbf::MemberType>> members) {
    return nrbf::MakeLayout(std::string(className), std::string(kSaveLibrary), std::move(members));
}

inline nrbf::Value Text(const std::string& text) { return nrbf::Value::String(text); }
inline nrbf::Value Text(const std::optional<std::string>& text) {
    return text ? nrbf::Value::String(*text) : nrbf::Value::Null();
}

// A string key or element; null is refused where `allowNull` is false, and reads as "" otherwise.
inline std::string ReadText(const nrbf::Value& v, const std::string& where, bool allowNull) {
    if (v.IsNull()) {
        if (!allowNull) throw nrbf::FormatError(where + ": null where a string is needed");
        return {};
    }
    if (v.GetKind() != nrbf::Value::Kind::String)
        throw nrbf::FormatError(where + ": expected String, found " + v.Describe());
    nrbf::DecodeBudget::SpendText(v.Text().size(), where);
    return v.Text();
}

inline int32_t ReadInt32(const nrbf::Value& v, const std::string& where) {
    if (!v.IsPrimitive(nrbf::PrimitiveType::Int32))
        throw nrbf::FormatError(where + ": expected Int32, found " + v.Describe());
    return v.AsInt32();
}

inline void CheckCount(size_t count, const std::string& where) {
    if (count > kMaxSavedEntries)
        throw nrbf::FormatError(where + ": " + std::to_string(count) + " entries, more than a save may hold");
}

// Dictionary<K,V> from an optional map; absent is null.
template <class K, class V, class EncodeKey, class EncodeValue>
nrbf::Value EncodeMap(const std::optional<OrderedMap<K, V>>& map, const nrbf::DictionaryShape& shape,
                      EncodeKey encodeKey, EncodeValue encodeValue) {
    if (!map) return nrbf::Value::Null();
    nrbf::Entries entries;
    entries.reserve(map->size());
    for (const auto& [k, v] : *map) entries.emplace_back(encodeKey(k), encodeValue(v));
    return shape.Make(std::move(entries));
}

// Reads an optional map member: a missing member leaves `out` unchanged, null clears it.
template <class K, class V, class DecodeKey, class DecodeValue>
void DecodeMap(const nrbf::ObjectReader& reader, std::string_view member, std::optional<OrderedMap<K, V>>& out,
               DecodeKey decodeKey, DecodeValue decodeValue) {
    const nrbf::Value* value = reader.Find(member);
    if (value == nullptr) return;
    if (value->IsNull()) {
        out.reset();
        return;
    }
    const std::string where = reader.Where(member);
    const nrbf::Entries entries = nrbf::ReadDictionary(*value, where);
    CheckCount(entries.size(), where);
    OrderedMap<K, V> map;
    map.reserve(entries.size());
    for (const auto& [k, v] : entries) {
        K key = decodeKey(k, where);
        if (!map.insert(key, decodeValue(v, where))) throw nrbf::FormatError(where + ": a key appears twice");
    }
    out = std::move(map);
}

// The shape of List<string>, built once.
inline const nrbf::ListShape& StringListShape() {
    static const nrbf::ListShape shape(StringType());
    return shape;
}

inline nrbf::Value EncodeStringList(const std::vector<std::string>& items) {
    std::vector<nrbf::Value> values;
    values.reserve(items.size());
    for (const std::string& item : items) values.push_back(nrbf::Value::String(item));
    return StringListShape().Make(std::move(values));
}

// A List<string>; null reads as empty, and so does a null element.
inline std::vector<std::string> DecodeStringList(const nrbf::Value& value, const std::string& where) {
    if (value.IsNull()) return {};
    const std::vector<nrbf::Value> items = nrbf::ReadList(value, where);
    CheckCount(items.size(), where);
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const nrbf::Value& item : items) out.push_back(ReadText(item, where, true));
    return out;
}

}  // namespace game::data::nrbfmap
