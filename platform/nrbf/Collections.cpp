#include "platform/nrbf/Collections.h"

#include <algorithm>

namespace platform::nrbf {
namespace {

constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
constexpr std::string_view kKeyValuePair = "System.Collections.Generic.KeyValuePair`2";
constexpr std::string_view kList = "System.Collections.Generic.List`1";

bool IsGeneric(std::string_view name, std::string_view definition) {
    return name.size() > definition.size() && name.starts_with(definition) && name[definition.size()] == '[';
}

bool IsPrime(int32_t n) {
    if (n < 2) return false;
    for (int32_t d = 2; static_cast<int64_t>(d) * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

}  // namespace

// A bucket count for `count` entries: the smallest prime not below it (at least 3).
int32_t DictionaryShape::HashSize(size_t count) {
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
    _empty = MakeLayout(name, {}, {{"Version", int32}, {"Comparer", comparer.Declaration()}, {"HashSize", int32}});
    _filled = MakeLayout(name, {},
                         {{"Version", int32}, {"Comparer", comparer.Declaration()}, {"HashSize", int32},
                          {"KeyValuePairs", _pairs}});
    _entry = MakeLayout(pair.FullName(), {}, {{"key", key.Declaration()}, {"value", value.Declaration()}});
}

Value DictionaryShape::Make(Entries entries) const {
    const Value version = Value::Int32(static_cast<int32_t>(entries.size()));
    Value comparer = MakeObject(_comparer, {});
    if (entries.empty()) return MakeObject(_empty, {version, std::move(comparer), Value::Int32(0)});
    const Value hashSize = Value::Int32(HashSize(entries.size()));
    std::vector<Value> pairs;
    pairs.reserve(entries.size());
    for (auto& [k, v] : entries) {
        std::vector<Value> members;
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
    const auto size = static_cast<int32_t>(items.size());
    Value array = Value::Array(std::make_shared<const ArrayObject>(_element, std::move(items)));
    return MakeObject(_layout, {std::move(array), Value::Int32(size), Value::Int32(size)});
}

Value MakeDictionary(const Type& key, const Type& value, Entries entries) {
    return DictionaryShape(key, value).Make(std::move(entries));
}

Value MakeList(const Type& element, std::vector<Value> items) { return ListShape(element).Make(std::move(items)); }

// --- DecodeBudget -------------------------------------------------------------------------------

DecodeBudget*& DecodeBudget::Current() {
    thread_local DecodeBudget* current = nullptr;
    return current;
}

DecodeBudget::DecodeBudget(uint64_t maxEntries, uint64_t maxTextBytes)
    : _owner(Current() == nullptr), _maxEntries(maxEntries), _maxText(maxTextBytes) {
    if (_owner) Current() = this;
}

DecodeBudget::~DecodeBudget() {
    if (_owner) Current() = nullptr;
}

void DecodeBudget::SpendEntries(uint64_t count, std::string_view where) {
    DecodeBudget* b = Current();
    if (b == nullptr) return;
    b->_entries += count;
    if (b->_entries > b->_maxEntries)
        throw FormatError(std::string(where) + ": more entries than the reader allows");
}

void DecodeBudget::SpendText(uint64_t bytes, std::string_view where) {
    DecodeBudget* b = Current();
    if (b == nullptr) return;
    b->_text += bytes;
    if (b->_text > b->_maxText) throw FormatError(std::string(where) + ": more text than the reader allows");
}

Entries ReadDictionary(const Value& value, std::string_view where) {
    const std::string at(where);
    if (value.GetKind() != Value::Kind::Class || !IsGeneric(value.GetObject()->Name(), kDictionary))
        throw FormatError(at + ": expected a Dictionary, found " + value.Describe());
    const ClassObject& dictionary = *value.GetObject();
    Entries entries;
    const Value* pairs = dictionary.Find("KeyValuePairs");
    if (pairs == nullptr || pairs->IsNull()) return entries;
    if (pairs->GetKind() != Value::Kind::Array)
        throw FormatError(at + ": KeyValuePairs is " + pairs->Describe() + ", not an array");
    const auto& items = pairs->GetArray()->Items();
    DecodeBudget::SpendEntries(items.size(), where);
    entries.reserve(items.size());
    for (const Value& item : items) {
        if (item.GetKind() != Value::Kind::Class || !IsGeneric(item.GetObject()->Name(), kKeyValuePair))
            throw FormatError(at + ": a dictionary entry is " + item.Describe() + ", not a KeyValuePair");
        const Value* k = item.GetObject()->Find("key");
        const Value* v = item.GetObject()->Find("value");
        if (k == nullptr || v == nullptr) throw FormatError(at + ": a dictionary entry lacks its key or value");
        if (k->IsNull()) throw FormatError(at + ": a dictionary entry has a null key");
        entries.emplace_back(*k, *v);
    }
    return entries;
}

std::vector<Value> ReadList(const Value& value, std::string_view where) {
    const std::string at(where);
    if (value.GetKind() != Value::Kind::Class || !IsGeneric(value.GetObject()->Name(), kList))
        throw FormatError(at + ": expected a List, found " + value.Describe());
    const ClassObject& list = *value.GetObject();
    const Value* items = list.Find("_items");
    const Value* size = list.Find("_size");
    if (items == nullptr || size == nullptr || !size->IsPrimitive(PrimitiveType::Int32))
        throw FormatError(at + ": a List without _items and _size");
    const int32_t count = size->AsInt32();
    if (items->IsNull()) {
        if (count != 0) throw FormatError(at + ": a List of " + std::to_string(count) + " items without _items");
        return {};
    }
    if (items->GetKind() != Value::Kind::Array) throw FormatError(at + ": List._items is not an array");
    const auto& all = items->GetArray()->Items();
    if (count < 0 || static_cast<size_t>(count) > all.size())
        throw FormatError(at + ": List._size " + std::to_string(count) + " does not fit its " +
                          std::to_string(all.size()) + " slots");
    DecodeBudget::SpendEntries(static_cast<uint64_t>(count), where);
    return {all.begin(), all.begin() + count};
}

// --- ObjectReader -------------------------------------------------------------------------------

ObjectReader::ObjectReader(const Value& value, std::string_view className) {
    if (value.GetKind() != Value::Kind::Class || value.GetObject()->Name() != className)
        throw FormatError("expected " + std::string(className) + ", found " + value.Describe());
    _object = value.GetObject().get();
    DecodeBudget::SpendEntries(1, className);
}

std::string ObjectReader::Where(std::string_view member) const { return _object->Name() + "." + std::string(member); }

void ObjectReader::Int32(std::string_view member, int32_t& out) const {
    const Value* v = Find(member);
    if (v == nullptr) return;
    if (!v->IsPrimitive(PrimitiveType::Int32)) throw FormatError(Where(member) + ": expected Int32, found " + v->Describe());
    out = v->AsInt32();
}

void ObjectReader::Bool(std::string_view member, bool& out) const {
    const Value* v = Find(member);
    if (v == nullptr) return;
    if (!v->IsPrimitive(PrimitiveType::Boolean))
        throw FormatError(Where(member) + ": expected Boolean, found " + v->Describe());
    out = v->AsBool();
}

void ObjectReader::Single(std::string_view member, float& out) const {
    const Value* v = Find(member);
    if (v == nullptr) return;
    if (!v->IsPrimitive(PrimitiveType::Single))
        throw FormatError(Where(member) + ": expected Single, found " + v->Describe());
    out = v->AsSingle();
}

void ObjectReader::OptionalString(std::string_view member, std::optional<std::string>& out) const {
    const Value* v = Find(member);
    if (v == nullptr) return;
    if (v->IsNull()) {
        out.reset();
        return;
    }
    if (v->GetKind() != Value::Kind::String)
        throw FormatError(Where(member) + ": expected String, found " + v->Describe());
    DecodeBudget::SpendText(v->Text().size(), Where(member));
    out = v->Text();
}

void ObjectReader::String(std::string_view member, std::string& out) const {
    std::optional<std::string> text;
    if (Find(member) == nullptr) return;
    OptionalString(member, text);
    out = text.value_or(std::string());
}

void ObjectReader::Enum(std::string_view member, std::string_view enumName, int32_t& out) const {
    Enum(member, {enumName}, out);
}

void ObjectReader::Enum(std::string_view member, std::initializer_list<std::string_view> enumNames,
                        int32_t& out) const {
    const Value* v = Find(member);
    if (v == nullptr) return;
    const bool named = v->GetKind() == Value::Kind::Class &&
                       std::find(enumNames.begin(), enumNames.end(), v->GetObject()->Name()) != enumNames.end();
    if (!named)
        throw FormatError(Where(member) + ": expected " + std::string(*enumNames.begin()) + ", found " +
                          v->Describe());
    const Value* inner = v->GetObject()->Find("value__");
    if (inner == nullptr || !inner->IsPrimitive(PrimitiveType::Int32))
        throw FormatError(Where(member) + ": the enum has no Int32 value__");
    out = inner->AsInt32();
}

Value MakeEnum(const Type& enumType, int32_t value) {
    return ClassBuilder(enumType.FullName(), enumType.IsSystem() ? std::string() : enumType.Library(), true)
        .Add("value__", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(value))
        .BuildValue();
}

}  // namespace platform::nrbf
