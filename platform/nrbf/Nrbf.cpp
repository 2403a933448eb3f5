/*
 * Builds and compares the in-memory tree that stands for a .NET binary object stream, and checks
 * the text that goes into it. Static factories set a kind tag plus the fields that kind uses, and
 * the other methods switch on that tag. Type composes names and turns itself into a MemberType
 * declaration; those declarations fill a ClassLayout, which a ClassObject pairs with its values by
 * position. Values hold objects and arrays through shared pointers to const, so one node can sit
 * in several places. The core library is stored as an empty name in types and in layouts built
 * here, so one emptiness test recognises it.
 */
#include "platform/nrbf/Nrbf.h"

#include <bit>
#include <cstring>

namespace platform::nrbf {

// The switch lists every enumerator and has no default, so a compiler can warn when a new one is
// added without a decision here.
bool IsValuePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::Double:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::Single:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return true;
        case PrimitiveType::Null:
        case PrimitiveType::String:
            return false;
    }
    // Reached for a number that names no enumerator, such as 4, which a cast from a raw byte can
    // produce.
    return false;
}

// Each name in the switch starts with the seven characters "System."; the Describe methods cut
// them off with substr(7), so a new entry must keep that prefix.
std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean: return "System.Boolean";
        case PrimitiveType::Byte: return "System.Byte";
        case PrimitiveType::Char: return "System.Char";
        case PrimitiveType::Decimal: return "System.Decimal";
        case PrimitiveType::Double: return "System.Double";
        case PrimitiveType::Int16: return "System.Int16";
        case PrimitiveType::Int32: return "System.Int32";
        case PrimitiveType::Int64: return "System.Int64";
        case PrimitiveType::SByte: return "System.SByte";
        case PrimitiveType::Single: return "System.Single";
        case PrimitiveType::TimeSpan: return "System.TimeSpan";
        case PrimitiveType::DateTime: return "System.DateTime";
        case PrimitiveType::UInt16: return "System.UInt16";
        case PrimitiveType::UInt32: return "System.UInt32";
        case PrimitiveType::UInt64: return "System.UInt64";
        case PrimitiveType::Null: return "System.Null";
        case PrimitiveType::String: return "System.String";
    }
    return "?";
}

// Walks the text one sequence at a time, deriving the length from the lead byte, then checking the
// continuation bytes and finally the decoded number. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // Eight ASCII bytes at a time: most saved text is ids and dates.
        if (n - i >= 8) {
            // memcpy reads the eight bytes without needing the text to be aligned.
            uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            // The mask picks the top bit of each byte, which is clear in ASCII, so byte order does
            // not matter. One non-ASCII byte sends the loop down the slower path for a single
            // character, after which the next eight bytes are tried again.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t code = 0;
        // C0 and C1 are left out because they could only start overlong forms of ASCII; a lone
        // continuation byte (80 to BF) also falls through to the rejection.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            // Lead bytes above F4 would always decode to more than U+10FFFF.
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read;
        // i is below n here, so the subtraction cannot wrap.
        if (n - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC, the
            // euro sign.
            code = (code << 6) | (d & 0x3F);
        }
        // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, an overlong form, F4
        // 90 80 80 to 0x110000, past the last code point, and ED A0 80 to 0xD800, a surrogate.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Accepts "-12.50" and "007" but not "5.", ".5", "+5" or "1e3". The limit of 64 characters
// includes the sign and the point.
bool IsDecimalText(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    size_t i = 0;
    if (text[0] == '-') i = 1;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    // Catches a lone "-" and text that starts with the point.
    if (digits == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != '.') return false;
    ++i;
    size_t fraction = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++fraction;
    // The second test refuses anything left after the fraction, as in "1.2.3".
    return fraction > 0 && i == text.size();
}

// --- MemberType ---------------------------------------------------------------------------------

MemberType MemberType::Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
// Fields that a declaration does not use keep fixed values (Null, empty names), because the
// defaulted equality compares all four.
MemberType MemberType::String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
MemberType MemberType::Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
MemberType MemberType::SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
}
// The library is kept as given; Type::Declaration chooses SystemClass beforehand for core types.
MemberType MemberType::Class(std::string name, std::string library) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
}
MemberType MemberType::ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
MemberType MemberType::StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
MemberType MemberType::PrimitiveArray(PrimitiveType type) { return {BinaryType::PrimitiveArray, type, {}, {}}; }

std::string MemberType::Describe() const {
    switch (binary) {
        case BinaryType::Primitive: return std::string(PrimitiveTypeName(primitive)).substr(7);
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass: return "SystemClass " + className;
        case BinaryType::Class: return "Class " + className;
        case BinaryType::ObjectArray: return "Object[]";
        case BinaryType::StringArray: return "String[]";
        case BinaryType::PrimitiveArray: return std::string(PrimitiveTypeName(primitive)).substr(7) + "[]";
    }
    return "?";
}

// --- Type ---------------------------------------------------------------------------------------

Type Type::Primitive(PrimitiveType type) {
    Type t;
    t._kind = Kind::Primitive;
    t._primitive = type;
    return t;
}

Type Type::String() {
    Type t;
    t._kind = Kind::String;
    return t;
}

// A default-constructed Type already has kind Object.
Type Type::Object() { return Type{}; }

Type Type::Class(std::string fullName, std::string library, bool valueType) {
    Type t;
    t._kind = Kind::Class;
    t._name = std::move(fullName);
    // Both spellings of the core library become the empty name, which is what IsSystem and Library
    // test.
    t._library = library == kSystemLibrary ? std::string() : std::move(library);
    t._valueType = valueType;
    return t;
}

Type Type::ArrayOf(const Type& element) {
    Type t;
    t._kind = Kind::Array;
    // The element is copied to the heap, since a Type cannot contain itself by value; copies of
    // the array type then share that element.
    t._element = std::make_shared<const Type>(element);
    return t;
}

// Arrays are reference types whatever their element is, so an array of Int32 gives false.
bool Type::IsValueType() const {
    return _kind == Kind::Primitive || (_kind == Kind::Class && _valueType);
}

// An array belongs to the library of its innermost element, found by recursion; primitives,
// strings and Object are always core types.
bool Type::IsSystem() const {
    switch (_kind) {
        case Kind::Class: return _library.empty();
        case Kind::Array: return _element->IsSystem();
        default: return true;
    }
}

std::string Type::FullName() const {
    switch (_kind) {
        case Kind::Primitive: return std::string(PrimitiveTypeName(_primitive));
        case Kind::String: return "System.String";
        case Kind::Object: return "System.Object";
        case Kind::Class: return _name;
        // Nested arrays add one pair of brackets per level: an array of arrays of Int32 is
        // "System.Int32[][]".
        case Kind::Array: return _element->FullName() + "[]";
    }
    return {};
}

std::string Type::Library() const {
    if (_kind == Kind::Class && !_library.empty()) return _library;
    if (_kind == Kind::Array) return _element->Library();
    return std::string(kSystemLibrary);
}

std::string Type::QualifiedName() const { return FullName() + ", " + Library(); }

// Maps a type to the declaration form that the format has for it, choosing by kind and, for
// arrays, by the kind of the element.
MemberType Type::Declaration() const {
    switch (_kind) {
        case Kind::Primitive: return MemberType::Primitive(_primitive);
        case Kind::String: return MemberType::String();
        case Kind::Object: return MemberType::Object();
        case Kind::Class:
            return IsSystem() ? MemberType::SystemClass(_name) : MemberType::Class(_name, _library);
        case Kind::Array:
            // Only arrays of primitives, strings and Object have a binary type of their own. Other
            // arrays are declared as a class whose name ends in brackets: an array of
            // Game.Data.PvpRole becomes Class "Game.Data.PvpRole[]" with the element's library,
            // and an array of arrays of Int32 becomes SystemClass "System.Int32[][]".
            switch (_element->_kind) {
                case Kind::Primitive: return MemberType::PrimitiveArray(_element->_primitive);
                case Kind::String: return MemberType::StringArray();
                case Kind::Object: return MemberType::ObjectArray();
                default:
                    return IsSystem() ? MemberType::SystemClass(FullName())
                                      : MemberType::Class(FullName(), Library());
            }
    }
    return MemberType::Object();
}

// The definition is copied unchanged, so it must already carry its arity, as in "List`1". Each
// argument gets its own brackets because a qualified name contains commas itself; two arguments
// give "[[A, LibA],[B, LibB]]".
std::string GenericName(std::string_view definition, const std::vector<Type>& arguments) {
    std::string name(definition);
    name += '[';
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) name += ',';
        name += '[';
        name += arguments[i].QualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

// --- Value --------------------------------------------------------------------------------------

Value Value::Primitive(PrimitiveType type, uint64_t raw) {
    Value v;
    v._kind = Kind::Primitive;
    v._primitive = type;
    v._raw = raw;
    return v;
}

Value Value::Bool(bool v) { return Primitive(PrimitiveType::Boolean, v ? 1 : 0); }
Value Value::Byte(uint8_t v) { return Primitive(PrimitiveType::Byte, v); }
// Signed types are sign-extended to 64 bits, so -1 is stored as all ones. Equals compares the raw
// bits, so a value made through Primitive must be widened the same way to match.
Value Value::SByte(int8_t v) { return Primitive(PrimitiveType::SByte, static_cast<uint64_t>(static_cast<int64_t>(v))); }
Value Value::Int16(int16_t v) { return Primitive(PrimitiveType::Int16, static_cast<uint64_t>(static_cast<int64_t>(v))); }
Value Value::UInt16(uint16_t v) { return Primitive(PrimitiveType::UInt16, v); }
Value Value::Int32(int32_t v) { return Primitive(PrimitiveType::Int32, static_cast<uint64_t>(static_cast<int64_t>(v))); }
Value Value::UInt32(uint32_t v) { return Primitive(PrimitiveType::UInt32, v); }
Value Value::Int64(int64_t v) { return Primitive(PrimitiveType::Int64, static_cast<uint64_t>(v)); }
Value Value::UInt64(uint64_t v) { return Primitive(PrimitiveType::UInt64, v); }
// The float's bit pattern is stored, not its number: 1.0f becomes 0x3F800000 with the upper half
// zero.
Value Value::Single(float v) { return Primitive(PrimitiveType::Single, std::bit_cast<uint32_t>(v)); }
Value Value::Double(double v) { return Primitive(PrimitiveType::Double, std::bit_cast<uint64_t>(v)); }
Value Value::Char(char32_t v) { return Primitive(PrimitiveType::Char, v); }
Value Value::TimeSpan(int64_t ticks) { return Primitive(PrimitiveType::TimeSpan, static_cast<uint64_t>(ticks)); }
Value Value::DateTime(int64_t ticksAndKind) {
    return Primitive(PrimitiveType::DateTime, static_cast<uint64_t>(ticksAndKind));
}

// The number lives only in the text and the raw bits stay 0. Equality therefore goes by spelling,
// and "1.0" differs from "1.00". The text is not checked here; IsDecimalText does that.
Value Value::Decimal(std::string text) {
    Value v = Primitive(PrimitiveType::Decimal, 0);
    v._text = std::make_shared<const std::string>(std::move(text));
    return v;
}

Value Value::String(std::string text) { return String(std::make_shared<const std::string>(std::move(text))); }

Value Value::String(std::shared_ptr<const std::string> text) {
    Value v;
    // A null pointer gives the null value, while a pointer to an empty string still gives a
    // string.
    if (!text) return v;
    v._kind = Kind::String;
    v._text = std::move(text);
    return v;
}

Value Value::Object(std::shared_ptr<const ClassObject> object) {
    Value v;
    // Turning a null pointer into the null value lets Equals and Describe follow the pointer of a
    // Class value without testing it; Array does the same.
    if (!object) return v;
    v._kind = Kind::Class;
    v._object = std::move(object);
    return v;
}

Value Value::Array(std::shared_ptr<const ArrayObject> array) {
    Value v;
    if (!array) return v;
    v._kind = Kind::Array;
    v._array = std::move(array);
    return v;
}

float Value::AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(_raw)); }
double Value::AsDouble() const { return std::bit_cast<double>(_raw); }

const std::string& Value::Text() const {
    // A static string gives the returned reference something lasting to point to when there is no
    // text. Otherwise the reference is good only while some owner keeps the shared string.
    static const std::string empty;
    return _text ? *_text : empty;
}

// Compares kinds first, then recurses through members and elements in order, stopping at the first
// difference.
bool Value::Equals(const Value& other) const {
    if (_kind != other._kind) return false;
    switch (_kind) {
        case Kind::Null: return true;
        case Kind::Primitive:
            // Comparing bits makes a NaN equal to an identical NaN and 0.0 different from -0.0.
            // The text matters only for Decimal; other primitives have none.
            return _primitive == other._primitive && _raw == other._raw && Text() == other.Text();
        case Kind::String: return Text() == other.Text();
        case Kind::Class: {
            // The same node on both sides needs no walk, which saves repeating a large shared
            // subtree.
            if (_object == other._object) return true;
            const ClassObject& a = *_object;
            const ClassObject& b = *other._object;
            // Layouts are compared by content, so objects with separately built layouts can be
            // equal. The size check keeps the indexing below in range.
            if (!(a.Layout() == b.Layout()) || a.Values().size() != b.Values().size()) return false;
            for (size_t i = 0; i < a.Values().size(); ++i)
                if (!a.Values()[i].Equals(b.Values()[i])) return false;
            return true;
        }
        case Kind::Array: {
            if (_array == other._array) return true;
            const ArrayObject& a = *_array;
            const ArrayObject& b = *other._array;
            // Bounds are compared as stored: an array with no lower bounds listed differs from one
            // that lists a single 0.
            if (!(a.Element() == b.Element()) || a.Lengths() != b.Lengths() ||
                a.LowerBounds() != b.LowerBounds() || a.Items().size() != b.Items().size())
                return false;
            for (size_t i = 0; i < a.Items().size(); ++i)
                if (!a.Items()[i].Equals(b.Items()[i])) return false;
            return true;
        }
    }
    return false;
}

std::string Value::Describe() const {
    switch (_kind) {
        case Kind::Null: return "null";
        case Kind::Primitive: return std::string(PrimitiveTypeName(_primitive)).substr(7);
        case Kind::String: return "String";
        case Kind::Class: return _object->Name();
        case Kind::Array: return _array->Element().Describe() + " array";
    }
    return "?";
}

// --- Classes and arrays -------------------------------------------------------------------------

int ClassLayout::IndexOf(std::string_view member) const {
    // A linear search; if a name occurs twice, the first one wins.
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

ClassObject::ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values, bool valueType)
    : _layout(std::move(layout)), _values(std::move(values)), _valueType(valueType) {
    // Makes the value count match the layout, so an index from IndexOf is valid in both. With
    // three members and two values the third becomes null; surplus values are dropped. The layout
    // must not be null, and it is read through the field because the parameter has been moved
    // from.
    _values.resize(_layout->memberNames.size());
}

// The pointer leads into this object and lasts no longer than it does. A member that holds null
// still gives a pointer, to a null value.
const Value* ClassObject::Find(std::string_view member) const {
    int index = _layout->IndexOf(member);
    return index < 0 ? nullptr : &_values[static_cast<size_t>(index)];
}

std::shared_ptr<const ClassLayout> MakeLayout(std::string name, std::string library,
                                              std::vector<std::pair<std::string, MemberType>> members) {
    ClassLayout layout;
    layout.name = std::move(name);
    // Same folding as in Type::Class, so layouts built from either spelling of the core library
    // compare equal.
    layout.library = library == kSystemLibrary ? std::string() : std::move(library);
    for (auto& [member, type] : members) {
        // Names and types are pushed together because they are matched by index; moving is fine
        // since the list was passed by value.
        layout.memberNames.push_back(std::move(member));
        layout.memberTypes.push_back(std::move(type));
    }
    return std::make_shared<const ClassLayout>(std::move(layout));
}

// Only the pointer to the layout is copied, so many objects can share one; the values are fitted
// to its member count by the ClassObject constructor.
Value MakeObject(const std::shared_ptr<const ClassLayout>& layout, std::vector<Value> values, bool valueType) {
    return Value::Object(std::make_shared<const ClassObject>(layout, std::move(values), valueType));
}

ClassBuilder::ClassBuilder(std::string name, std::string library, bool valueType) : _valueType(valueType) {
    _layout.name = std::move(name);
    _layout.library = library == kSystemLibrary ? std::string() : std::move(library);
}

// Grows three lists in step, which keeps each value at the index of its name and type. The order
// of calls becomes the member order of the layout.
ClassBuilder& ClassBuilder::Add(std::string member, MemberType type, Value value) {
    _layout.memberNames.push_back(std::move(member));
    _layout.memberTypes.push_back(std::move(type));
    _values.push_back(std::move(value));
    return *this;
}

std::shared_ptr<const ClassObject> ClassBuilder::Build() {
    auto layout = std::make_shared<const ClassLayout>(std::move(_layout));
    // Puts the moved-from layout back into a known empty state. The class name and library go with
    // it, so a builder describes one object; only the value type flag remains.
    _layout = {};
    auto object = std::make_shared<const ClassObject>(std::move(layout), std::move(_values), _valueType);
    _values.clear();
    return object;
}

ArrayObject::ArrayObject(MemberType element, std::vector<Value> items)
    : _element(std::move(element)), _items(std::move(items)) {
    // The length comes from the field, since the parameter was moved from just before. Lower
    // bounds stay empty, which IsSimple treats as starting from zero.
    _lengths.push_back(static_cast<int32_t>(_items.size()));
}

// Stores the shape as given: the caller must see to it that the lengths multiply up to the number
// of items and that the bounds match the dimensions.
ArrayObject::ArrayObject(MemberType element, std::vector<Value> items, BinaryArrayType shape,
                         std::vector<int32_t> lengths, std::vector<int32_t> lowerBounds)
    : _element(std::move(element)),
      _items(std::move(items)),
      _shape(shape),
      _lengths(std::move(lengths)),
      _lowerBounds(std::move(lowerBounds)) {}

// A SingleOffset array whose bound is 0 counts as simple, and one starting at 1 does not. A Jagged
// array is not simple even with one dimension.
bool ArrayObject::IsSimple() const {
    if (_lengths.size() != 1) return false;
    if (_shape != BinaryArrayType::Single && _shape != BinaryArrayType::SingleOffset) return false;
    for (int32_t bound : _lowerBounds)
        if (bound != 0) return false;
    return true;
}

}  // namespace platform::nrbf
