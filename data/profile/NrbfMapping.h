#pragma once
// Shared pieces of the save-file mapping of the profile records: writers of strings, maps and lists
// straight from the records, their checked readers over views of the file, and the value-tree forms
// (ToNrbf / FromNrbf) that go through the same mapping. Used by the record .cpp files only.
#include <optional>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "data/profile/SaveFormat.h"
#include "platform/nrbf/CollectionWriting.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/ViewReading.h"
#include "platform/nrbf/Writer.h"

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

// --- Writing ----------------------------------------------------------------------------------------

// The bytes of a stream whose root object `write` writes (its layout head and members).
template <class T>
std::string WriteRoot(const T& record, void (*write)(nrbf::RecordWriter&, const T&, int32_t id)) {
    nrbf::RecordWriter out;
    write(out, record, out.Begin());
    return out.Finish();
}

inline void WriteString(nrbf::RecordWriter& out, const std::string& text) { out.String(text); }
inline void WriteText(nrbf::RecordWriter& out, const std::optional<std::string>& text) {
    if (text)
        out.String(*text);
    else
        out.Null();
}
inline void WriteInt(nrbf::RecordWriter& out, int value) { out.Int32(value); }

// A member or element holding a class object: a reference to the record `Write` writes after.
template <class T, nrbf::RecordWriter::Deferred Write>
void WriteObject(nrbf::RecordWriter& out, const T& value) {
    out.Defer(Write, &value);
}

// A member holding an optional map: a reference to its Dictionary, or null when absent.
template <class Map, auto WriteKey, auto WriteValue>
void WriteMap(nrbf::RecordWriter& out, const std::optional<Map>& map, const nrbf::DictionaryShape& shape) {
    if (map)
        out.Defer(&nrbf::WriteDictionary<Map, WriteKey, WriteValue>, &*map, &shape);
    else
        out.Null();
}

// The shape of List<string>, built once.
inline const nrbf::ListShape& StringListShape() {
    static const nrbf::ListShape shape(StringType());
    return shape;
}

// A member or element holding a List<string>.
inline void WriteStringList(nrbf::RecordWriter& out, const std::vector<std::string>& items) {
    out.Defer(&nrbf::WriteList<std::vector<std::string>, &WriteString>, &items, &StringListShape());
}

// --- Reading ----------------------------------------------------------------------------------------

// A string key or element; null is refused where `allowNull` is false, and reads as "" otherwise.
inline std::string ReadText(const nrbf::ValueView& v, const std::string& where, bool allowNull) {
    if (v.IsNull()) {
        if (!allowNull) throw nrbf::FormatError(where + ": null where a string is needed");
        return {};
    }
    if (v.GetKind() != nrbf::ValueView::Kind::String)
        throw nrbf::FormatError(where + ": expected String, found " + v.Describe());
    nrbf::DecodeBudget::SpendText(v.Text().size(), where);
    return std::string(v.Text());
}

inline int32_t ReadInt32(const nrbf::ValueView& v, const std::string& where) {
    if (!v.IsPrimitive(nrbf::PrimitiveType::Int32))
        throw nrbf::FormatError(where + ": expected Int32, found " + v.Describe());
    return v.AsInt32();
}

inline void CheckCount(size_t count, const std::string& where) {
    if (count > kMaxSavedEntries)
        throw nrbf::FormatError(where + ": " + std::to_string(count) + " entries, more than a save may hold");
}

// Reads an optional map member: a missing member leaves `out` unchanged, null clears it.
template <class K, class V, class DecodeKey, class DecodeValue>
void DecodeMap(const nrbf::MemberReader& reader, std::string_view member, std::optional<OrderedMap<K, V>>& out,
               DecodeKey decodeKey, DecodeValue decodeValue) {
    const std::optional<nrbf::ValueView> value = reader.Find(member);
    if (!value) return;
    if (value->IsNull()) {
        out.reset();
        return;
    }
    const std::string where = reader.Where(member);
    const nrbf::EntryViews entries = nrbf::ReadEntries(*value, where);
    CheckCount(entries.size(), where);
    OrderedMap<K, V> map;
    map.reserve(entries.size());
    for (const auto& [k, v] : entries) {
        K key = decodeKey(k, where);
        if (!map.insert(key, decodeValue(v, where))) throw nrbf::FormatError(where + ": a key appears twice");
    }
    out = std::move(map);
}

// A List<string>; null reads as empty, and so does a null element.
inline std::vector<std::string> DecodeStringList(const nrbf::ValueView& value, const std::string& where) {
    if (value.IsNull()) return {};
    const nrbf::ItemViews items = nrbf::ReadItems(value, where);
    CheckCount(items.size(), where);
    std::vector<std::string> out;
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) out.push_back(ReadText(items[i], where, true));
    return out;
}

// --- The value tree ---------------------------------------------------------------------------------

// A record's tree and a record from a tree, through its bytes: the tree has no mapping of its own.
template <class T>
nrbf::Value TreeOf(const T& record) {
    return nrbf::Read(EncodeSave(record));
}
template <class T>
void FromTree(const nrbf::Value& value, T& out) {
    const std::string bytes = nrbf::Write(value);
    const nrbf::Records records(bytes);
    DecodeSave(nrbf::ValueView(records, records.Root()), out);
}

}  // namespace game::data::nrbfmap
