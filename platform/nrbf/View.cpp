/*
 * Reads parsed records through small handles that point into Records, so nothing is copied until a
 * caller asks for a description. A value's kind is settled in two steps: first the raw value's
 * own, then, for a reference, that of the object it points at. Member lookup turns a name into an
 * index in the class layout and the index into a new view.
 */
#include "platform/nrbf/View.h"

#include <bit>

namespace platform::nrbf {

ValueView::ValueView(const Records& records, const RawValue& value)
    : _records(&records), _raw(value.raw), _text(value.text), _kind(value.kind), _primitive(value.primitive) {
    // The target place is final once the stream is parsed, so a view must not be built from a
    // half-parsed value.
    if (_kind == RawValue::Kind::Ref) _object = &records.Objects()[value.target];
}

ValueView::ValueView(const Records& records, uint32_t place)
    : _records(&records), _object(&records.Objects()[place]), _kind(RawValue::Kind::Ref) {}

ValueView::Kind ValueView::GetKind() const {
    switch (_kind) {
        case RawValue::Kind::Null: return Kind::Null;
        case RawValue::Kind::Primitive: return Kind::Primitive;
        case RawValue::Kind::Ref: break;
    }
    switch (_object->kind) {
        case RawObject::Kind::String: return Kind::String;
        case RawObject::Kind::Class: return Kind::Class;
        case RawObject::Kind::Array: return Kind::Array;
    }
    return Kind::Null;
}

// Reinterprets the low 32 bits and converts no number: raw 0x3F800000 gives 1.0f.
float ValueView::AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(_raw)); }

std::string_view ValueView::Text() const {
    if (_kind == RawValue::Kind::Primitive) return _text;
    if (_kind == RawValue::Kind::Ref && _object->kind == RawObject::Kind::String) return _object->text;
    return {};
}

// Dereferences without a check: call GetKind first, as null and primitive values have no object.
ObjectView ValueView::Object() const { return {*_records, *_object}; }

std::string ValueView::Describe() const {
    switch (GetKind()) {
        case Kind::Null: return "null";
        case Kind::Primitive: return std::string(PrimitiveTypeName(_primitive)).substr(7);
        case Kind::String: return "String";
        case Kind::Class: return std::string(_object->layout->name);
        case Kind::Array: return Records::Describe(_object->element) + " array";
    }
    return "?";
}

size_t ObjectView::IndexOf(std::string_view member) const {
    // Size() doubles as "not found", since a real index is below it.
    if (IsArray()) return Size();
    const auto& names = _object->layout->memberNames;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == member) return i;
    return Size();
}

std::optional<ValueView> ObjectView::Find(std::string_view member) const {
    const size_t i = IndexOf(member);
    if (i == Size()) return std::nullopt;
    return At(i);
}

std::string_view ObjectView::MemberName(size_t i) const { return _object->layout->memberNames[i]; }

}  // namespace platform::nrbf
