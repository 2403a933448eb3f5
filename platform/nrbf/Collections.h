#pragma once
// The serialized forms of the .NET generic collections the game saves, and the budget of typed reading.
//
// Dictionary<K,V> is written as .NET writes it: the members Version, Comparer (the default equality
// comparer of K), HashSize and, when it holds entries, KeyValuePairs (an array of KeyValuePair<K,V>
// structs with the members key and value), entries in insertion order. A dictionary that never held an
// entry has no KeyValuePairs and a HashSize of 0. List<T> is written with its fields _items (an array),
// _size and _version.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {

[[nodiscard]] Type DictionaryType(const Type& key, const Type& value);
[[nodiscard]] Type KeyValuePairType(const Type& key, const Type& value);
[[nodiscard]] Type ListType(const Type& element);
// The default equality comparer .NET picks for keys of this type (GenericEqualityComparer`1 for
// primitives and strings, ObjectEqualityComparer`1 for other types).
[[nodiscard]] Type EqualityComparerType(const Type& key);

using Entries = std::vector<std::pair<Value, Value>>;

// The layouts of Dictionary<K,V> and of its parts for one pair of types. Building the names is most of
// the cost of a small dictionary, so a caller that writes the same kind of map again keeps one of these
// (the objects are new each time; the writer writes equal layouts as it always did).
class DictionaryShape {
public:
    DictionaryShape(const Type& key, const Type& value);
    // How a member holding such a dictionary is declared.
    [[nodiscard]] const MemberType& Declaration() const { return _declaration; }
    // A dictionary holding `entries` in order.
    [[nodiscard]] Value Make(Entries entries) const;

    // The parts, for writing a dictionary straight from a map (CollectionWriting.h).
    [[nodiscard]] const ClassLayout& Layout(bool filled) const { return filled ? *_filled : *_empty; }
    [[nodiscard]] const ClassLayout& Comparer() const { return *_comparer; }
    [[nodiscard]] const ClassLayout& Entry() const { return *_entry; }
    [[nodiscard]] const MemberType& EntryElement() const { return _pair; }
    // The HashSize member of a dictionary of `count` entries.
    [[nodiscard]] static int32_t HashSize(size_t count);

private:
    MemberType _declaration;
    MemberType _pairs;  // the KeyValuePairs member
    MemberType _pair;   // its elements
    std::shared_ptr<const ClassLayout> _comparer, _empty, _filled, _entry;
};

// The layout of List<T> for one element type, kept as DictionaryShape is.
class ListShape {
public:
    explicit ListShape(const Type& element);
    [[nodiscard]] const MemberType& Declaration() const { return _declaration; }
    // A list holding `items` in order.
    [[nodiscard]] Value Make(std::vector<Value> items) const;

    // The parts, for writing a list straight from a sequence (CollectionWriting.h).
    [[nodiscard]] const ClassLayout& Layout() const { return *_layout; }
    [[nodiscard]] const MemberType& Element() const { return _element; }

private:
    MemberType _declaration;
    MemberType _element;
    std::shared_ptr<const ClassLayout> _layout;
};

// A Dictionary<key,value> holding `entries` in order.
[[nodiscard]] Value MakeDictionary(const Type& key, const Type& value, Entries entries);
// A List<element> holding `items` in order.
[[nodiscard]] Value MakeList(const Type& element, std::vector<Value> items);
// A single-dimension array of `element` (string[], int[], Game.Data.PvpRole[] ...).
[[nodiscard]] Value MakeArray(const Type& element, std::vector<Value> items);
// An enum value: a struct of the enum's class with the one member value__ (Int32).
[[nodiscard]] Value MakeEnum(const Type& enumType, int32_t value);

// Bounds what typed reading (ViewReading.h) takes out of one file. A record the file shares is read once
// per use, so a small hostile file could otherwise make typed reading build far more than the file holds.
// While a budget lives (on this thread), the dictionary and list entries, objects and string bytes read
// through the views count against it; the first budget made is the one that counts, nested ones add nothing.
class DecodeBudget {
public:
    explicit DecodeBudget(uint64_t maxEntries = 1u << 16, uint64_t maxTextBytes = 16u << 20);
    ~DecodeBudget();
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    // Throw FormatError once the live budget is spent.
    static void SpendEntries(uint64_t count, std::string_view where);
    static void SpendText(uint64_t bytes, std::string_view where);

private:
    static DecodeBudget*& Current();
    bool _owner;
    uint64_t _maxEntries;
    uint64_t _maxText;
    uint64_t _entries = 0;
    uint64_t _text = 0;
};

}  // namespace platform::nrbf
