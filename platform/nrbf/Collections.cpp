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

// A bucket count for `count` entries: the smallest prime not below it (at least 3).
int32_t HashSize(size_t count) {
    auto n = static_cast<int32_t>(std::max<size_t>(count, 3));
    while (!IsPrime(n)) ++n;
    return n;
}

}  // namespace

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

Value MakeDictionary(const Type& key, const Type& value, const Entries& entries) {
    const Type comparerType = EqualityComparerType(key);
    const Value comparer = ClassBuilder(comparerType.FullName(), {}).BuildValue();
    ClassBuilder dictionary(DictionaryType(key, value).FullName(), {});
    dictionary.Add("Version", MemberType::Primitive(PrimitiveType::Int32),
                   Value::Int32(static_cast<int32_t>(entries.size())));
    dictionary.Add("Comparer", comparerType.Declaration(), comparer);
    if (entries.empty()) {
        dictionary.Add("HashSize", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(0));
        return dictionary.BuildValue();
    }
    dictionary.Add("HashSize", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(HashSize(entries.size())));

    const Type pairType = KeyValuePairType(key, value);
    const MemberType keyDeclaration = key.Declaration();
    const MemberType valueDeclaration = value.Declaration();
    std::vector<Value> pairs;
    pairs.reserve(entries.size());
    std::shared_ptr<const ClassLayout> pairLayout;
    for (const auto& [k, v] : entries) {
        if (!pairLayout) {
            ClassBuilder first(pairType.FullName(), {}, true);
            first.Add("key", keyDeclaration, k).Add("value", valueDeclaration, v);
            auto object = first.Build();
            pairLayout = object->SharedLayout();
            pairs.push_back(Value::Object(object));
            continue;
        }
        pairs.push_back(Value::Object(std::make_shared<const ClassObject>(pairLayout, std::vector<Value>{k, v}, true)));
    }
    const Type pairArray = Type::ArrayOf(pairType);
    dictionary.Add("KeyValuePairs", pairArray.Declaration(), MakeArray(pairType, std::move(pairs)));
    return dictionary.BuildValue();
}

Value MakeList(const Type& element, std::vector<Value> items) {
    const auto size = static_cast<int32_t>(items.size());
    const Type array = Type::ArrayOf(element);
    ClassBuilder list(ListType(element).FullName(), {});
    list.Add("_items", array.Declaration(), MakeArray(element, std::move(items)));
    list.Add("_size", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(size));
    list.Add("_version", MemberType::Primitive(PrimitiveType::Int32), Value::Int32(size));
    return list.BuildValue();
}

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
