#pragma once
// Writes the .NET generic collections straight from the game's containers, as the value tree of
// Collections.h would be written (the same records, ids and bytes), with no node per value.
//
// These are RecordWriter::Deferred functions: defer one where a member refers to the collection, with
// the container as `what` and its DictionaryShape or ListShape as `how`:
//
//   writer.Defer(&WriteDictionary<Map, WriteKey, WriteValue>, &map, &shape);
//
// A map is a range of (key, value) pairs with size() and empty(); WriteKey and WriteValue write one key or
// value as its declaration asks (a raw Int32, RecordWriter::String, a deferred class object, ...).
#include <cstdint>

#include "platform/nrbf/Collections.h"
#include "platform/nrbf/RecordWriter.h"

namespace platform::nrbf {

// The KeyValuePairs array of a dictionary.
template <class Map, auto WriteKey, auto WriteValue>
void WriteDictionaryEntries(RecordWriter& out, const void* what, const void* how, int32_t id) {
    const Map& map = *static_cast<const Map*>(what);
    const DictionaryShape& shape = *static_cast<const DictionaryShape*>(how);
    out.ArrayHead(shape.EntryElement(), id, static_cast<int32_t>(map.size()));
    for (const auto& [key, value] : map) {
        out.ClassHead(shape.Entry(), out.NewId());  // a struct, written in place
        WriteKey(out, key);
        WriteValue(out, value);
    }
}

// The comparer object of a dictionary: a class without members.
inline void WriteDictionaryComparer(RecordWriter& out, const void*, const void* how, int32_t id) {
    out.ClassHead(static_cast<const DictionaryShape*>(how)->Comparer(), id);
}

template <class Map, auto WriteKey, auto WriteValue>
void WriteDictionary(RecordWriter& out, const void* what, const void* how, int32_t id) {
    const Map& map = *static_cast<const Map*>(what);
    const DictionaryShape& shape = *static_cast<const DictionaryShape*>(how);
    out.ClassHead(shape.Layout(!map.empty()), id);
    out.Int32(static_cast<int32_t>(map.size()));  // Version
    out.Defer(&WriteDictionaryComparer, nullptr, how);
    if (map.empty()) {
        out.Int32(0);  // HashSize
        return;
    }
    out.Int32(DictionaryShape::HashSize(map.size()));
    out.Defer(&WriteDictionaryEntries<Map, WriteKey, WriteValue>, what, how);
}

// The _items array of a list.
template <class Items, auto WriteItem>
void WriteListItems(RecordWriter& out, const void* what, const void* how, int32_t id) {
    const Items& items = *static_cast<const Items*>(what);
    out.ArrayHead(static_cast<const ListShape*>(how)->Element(), id, static_cast<int32_t>(items.size()));
    for (const auto& item : items) WriteItem(out, item);
}

// A List<T> of a sequence with size(); WriteItem writes one element as the element type asks.
template <class Items, auto WriteItem>
void WriteList(RecordWriter& out, const void* what, const void* how, int32_t id) {
    const Items& items = *static_cast<const Items*>(what);
    out.ClassHead(static_cast<const ListShape*>(how)->Layout(), id);
    out.Defer(&WriteListItems<Items, WriteItem>, what, how);
    const auto size = static_cast<int32_t>(items.size());
    out.Int32(size);  // _size
    out.Int32(size);  // _version
}

}  // namespace platform::nrbf
