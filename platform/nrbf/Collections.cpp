/*
 * Builds the value trees for dictionaries, lists, arrays and enums, and keeps the count of what
 * typed reading has used. A shape works out type names and member layouts once in its constructor,
 * and its Make then only supplies values in the layout's order. MakeDictionary and MakeList build
 * a temporary shape on each call, so repeated writes are cheaper through a kept one. DecodeBudget
 * works apart from these: the outermost instance on a thread registers itself, and the static
 * Spend functions charge that instance or do nothing when there is none.
 */
#include "platform/nrbf/Collections.h"

#include <algorithm>

namespace platform::nrbf {
namespace {

// The number after the backtick is .NET's count of type parameters; GenericName receives the
// matching arguments.
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kKeyValuePair = "System.Collections.Generic.KeyValuePair`2";
constexpr std::string_view kList = "System.Collections.Generic.List`1";

bool IsPrime(int32_t n) {
    if (n < 2) return false;
    // The product is taken in 64 bits because for n near the Int32 maximum d reaches 46341, whose
    // square no longer fits in 32.
    for (int32_t d = 2; static_cast<int64_t>(d) * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

}  // namespace

// A bucket count for `count` entries: the smallest prime not below it (at least 3).
int32_t DictionaryShape::HashSize(size_t count) {
    // One entry gives 3, and 8 entries give 11, since 8, 9 and 10 are not prime.
    auto n = static_cast<int32_t>(std::max<size_t>(count, 3));
    while (!IsPrime(n)) ++n;
    return n;
}

Type DictionaryType(const Type& key, const Type& value) {
    return Type::Class(GenericName(kDictionary, {key, value}), {});
}

Type KeyValuePairType(const Type& key, const Type& value) {
    return Type::Class(GenericName(kKeyValuePair, {key, value}), {}, true);
}

Type ListType(const Type& element) { return Type::Class(GenericName(kList, {element}), {}); }

Type EqualityComparerType(const Type& key) {
    const bool generic = key.GetKind() == Type::Kind::Primitive || key.GetKind() == Type::Kind::String;
    return Type::Class(GenericName(generic ? "System.Collections.Generic.GenericEqualityComparer`1"
                                           : "System.Collections.Generic.ObjectEqualityComparer`1",
                                   {key}),
                       {});
}

Value MakeArray(const Type& element, std::vector<Value> items) {
    return Value::Array(std::make_shared<const ArrayObject>(element.Declaration(), std::move(items)));
}

DictionaryShape::DictionaryShape(const Type& key, const Type& value) {
    const Type comparer = EqualityComparerType(key);
    const Type pair = KeyValuePairType(key, value);
    _declaration = DictionaryType(key, value).Declaration();
    _pairs = Type::ArrayOf(pair).Declaration();
    _pair = pair.Declaration();
    _comparer = MakeLayout(comparer.FullName(), {}, {});
    const std::string name = DictionaryType(key, value).FullName();
    const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
    // The order of members is binding: Make and WriteDictionary supply the values by position, so
    // a change here must be repeated in both.
    _empty = MakeLayout(name, {}, {{"Version", int32}, {"Comparer", comparer.Declaration()}, {"HashSize", int32}});
    _filled = MakeLayout(name, {},
                         {{"Version", int32}, {"Comparer", comparer.Declaration()}, {"HashSize", int32},
                          {"KeyValuePairs", _pairs}});
    _entry = MakeLayout(pair.FullName(), {}, {{"key", key.Declaration()}, {"value", value.Declaration()}});
}

Value DictionaryShape::Make(Entries entries) const {
    // Version is set to the number of entries, as if each had been added once to a new dictionary.
    const Value version = Value::Int32(static_cast<int32_t>(entries.size()));
    Value comparer = MakeObject(_comparer, {});
    if (entries.empty()) return MakeObject(_empty, {version, std::move(comparer), Value::Int32(0)});
    const Value hashSize = Value::Int32(HashSize(entries.size()));
    std::vector<Value> pairs;
    pairs.reserve(entries.size());
    for (auto& [k, v] : entries) {
        std::vector<Value> members;
        // Key and value are pushed one at a time so that they can be moved; an initializer list
        // would copy them.
        members.reserve(2);
        members.push_back(std::move(k));
        members.push_back(std::move(v));
        pairs.push_back(MakeObject(_entry, std::move(members), true));
    }
    Value array = Value::Array(std::make_shared<const ArrayObject>(_pair, std::move(pairs)));
    return MakeObject(_filled, {version, std::move(comparer), hashSize, std::move(array)});
}

ListShape::ListShape(const Type& element) {
    const MemberType int32 = MemberType::Primitive(PrimitiveType::Int32);
    _declaration = ListType(element).Declaration();
    _element = element.Declaration();
    _layout = MakeLayout(ListType(element).FullName(), {},
                         {{"_items", Type::ArrayOf(element).Declaration()}, {"_size", int32}, {"_version", int32}});
}

Value ListShape::Make(std::vector<Value> items) const {
    // Taken before items is moved into the array, after which its size could no longer be relied
    // on. The same number serves as _size and _version.
    const auto size = static_cast<int32_t>(items.size());
    Value array = Value::Array(std::make_shared<const ArrayObject>(_element, std::move(items)));
    return MakeObject(_layout, {std::move(array), Value::Int32(size), Value::Int32(size)});
}

Value MakeDictionary(const Type& key, const Type& value, Entries entries) {
    return DictionaryShape(key, value).Make(std::move(entries));
}

Value MakeList(const Type& element, std::vector<Value> items) { return ListShape(element).Make(std::move(items)); }

Value MakeEnum(const Type& enumType, int32_t value) {
    return ClassBuilder(enumType.FullName(), enumType.IsSystem() ? std::string() : enumType.Library(), true)
        .Add("value__", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(value))
        .BuildValue();
}

// --- DecodeBudget -------------------------------------------------------------------------------

DecodeBudget*& DecodeBudget::Current() {
    // Returned by reference so that the constructor and destructor can set the pointer; each
    // thread has its own, starting at null.
    thread_local DecodeBudget* current = nullptr;
    return current;
}

DecodeBudget::DecodeBudget(uint64_t maxEntries, uint64_t maxTextBytes)
    : _owner(Current() == nullptr), _maxEntries(maxEntries), _maxText(maxTextBytes) {
    // A nested budget finds the pointer already set and leaves it alone, so its own limits are not
    // consulted.
    if (_owner) Current() = this;
}

DecodeBudget::~DecodeBudget() {
    // Only the registered budget clears the pointer; the end of a nested one leaves the outer
    // budget and its counts in force.
    if (_owner) Current() = nullptr;
}

void DecodeBudget::SpendEntries(uint64_t count, std::string_view where) {
    DecodeBudget* b = Current();
    if (b == nullptr) return;
    // The charge is added before the test, so a refused charge stays counted and later ones throw
    // too. With a limit of 65536, exactly that many entries pass and one more throws.
    b->_entries += count;
    if (b->_entries > b->_maxEntries)
        throw FormatError(std::string(where) + ": more entries than the reader allows");
}

void DecodeBudget::SpendText(uint64_t bytes, std::string_view where) {
    DecodeBudget* b = Current();
    if (b == nullptr) return;
    // Text has its own total and limit, so running out of one kind does not use up the other.
    b->_text += bytes;
    if (b->_text > b->_maxText) throw FormatError(std::string(where) + ": more text than the reader allows");
}

}  // namespace platform::nrbf
