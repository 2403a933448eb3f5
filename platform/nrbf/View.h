#pragma once
// Views of parsed records: a member, element or root read in place, with no copy of the stream's texts
// and no node per value. A view lives as long as the Records (and their bytes) it looks into.
//
// ValueView is one value: null, a primitive, or a reference to a string, a class object or an array.
// ObjectView is a class object or an array: its class name, its members (found by name) or elements.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/nrbf/Records.h"

namespace platform::nrbf {

class ObjectView;

class ValueView {
public:
    using Kind = Value::Kind;

    ValueView() = default;  // null
    ValueView(const Records& records, const RawValue& value);
    // The object at `place` in records.Objects() (the root, for one).
    ValueView(const Records& records, uint32_t place);

    [[nodiscard]] Kind GetKind() const;
    [[nodiscard]] bool IsNull() const { return _kind == RawValue::Kind::Null; }
    [[nodiscard]] bool IsPrimitive(PrimitiveType type) const {
        return _kind == RawValue::Kind::Primitive && _primitive == type;
    }
    [[nodiscard]] bool AsBool() const { return _raw != 0; }
    [[nodiscard]] int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(_raw)); }
    [[nodiscard]] float AsSingle() const;
    // The text of a string (or of a Decimal); empty for other kinds.
    [[nodiscard]] std::string_view Text() const;
    // The class object or array referred to; only for those kinds.
    [[nodiscard]] ObjectView Object() const;
    // As Value::Describe: "Int32", "String", "Game.Data.CardData", "null".
    [[nodiscard]] std::string Describe() const;

private:
    const Records* _records = nullptr;
    const RawObject* _object = nullptr;  // a reference's target
    uint64_t _raw = 0;
    std::string_view _text;  // a Decimal's
    RawValue::Kind _kind = RawValue::Kind::Null;
    PrimitiveType _primitive = PrimitiveType::Null;
};

class ObjectView {
public:
    ObjectView(const Records& records, const RawObject& object) : _records(&records), _object(&object) {}

    [[nodiscard]] bool IsArray() const { return _object->kind == RawObject::Kind::Array; }
    // A struct written inline where it is used (an enum value, a KeyValuePair), not a class object.
    [[nodiscard]] bool IsValueType() const { return _object->nested; }
    // A class object's full name; empty for an array.
    [[nodiscard]] std::string_view Name() const { return IsArray() ? std::string_view() : _object->layout->name; }
    // Members of a class object, elements of an array.
    [[nodiscard]] size_t Size() const { return _object->valueCount; }
    [[nodiscard]] ValueView At(size_t i) const { return {*_records, _records->Slot(*_object, i)}; }
    // The member of that name, or nothing when the class has none.
    [[nodiscard]] std::optional<ValueView> Find(std::string_view member) const;
    // Its place among the members, or Size() when the class has none of that name (or this is an array).
    [[nodiscard]] size_t IndexOf(std::string_view member) const;
    // The name of a class object's member i (i < Size()).
    [[nodiscard]] std::string_view MemberName(size_t i) const;

private:
    const Records* _records;
    const RawObject* _object;
};

}  // namespace platform::nrbf
