#pragma once
// The .NET binary object format (MS-NRBF): the value tree shared by the writer and the reader.
//
// A stream holds one object graph. Here it is a tree of `Value`s: null, a primitive, a string, a class
// object or an array. Class objects and arrays are held by shared pointers, so an object that the stream
// references from several places is one node (the reader never copies it, the writer writes it once and
// refers to it after). Every class object carries its `ClassLayout`: its full .NET name, the library it
// comes from and its members' names and declared types, in stream order.
//
// Contents:
//   1. Enumerations of the format (record, binary and primitive types)
//   2. MemberType: how a member or an array element is declared
//   3. Type: a .NET type, for building names such as "System.Collections.Generic.List`1[[...]]"
//   4. Value, ClassLayout, ClassObject, ArrayObject
//   5. Errors and read limits
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::nrbf {

// ---------------------------------------------------------------------------------------------
// 1. Enumerations of the format
// ---------------------------------------------------------------------------------------------

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The full name of the .NET core library, which holds System.String, the generic collections and the
// other "system classes" of the format.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Whether a primitive type may appear as a value (Null and String are only record markers).
[[nodiscard]] bool IsValuePrimitive(PrimitiveType type);
// "System.Int32" for Int32 and so on.
[[nodiscard]] std::string_view PrimitiveTypeName(PrimitiveType type);
// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
[[nodiscard]] bool IsValidUtf8(std::string_view text);
// Whether `text` is a decimal number as .NET writes one: an optional '-', digits, optionally '.' and digits.
[[nodiscard]] bool IsDecimalText(std::string_view text);

// ---------------------------------------------------------------------------------------------
// 2. MemberType
// ---------------------------------------------------------------------------------------------

// How a member of a class, or the elements of an array, are declared in the stream.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray only
    std::string className;                          // SystemClass and Class only: full type name
    std::string library;                            // Class only: full library name

    static MemberType Primitive(PrimitiveType type);
    static MemberType String();
    static MemberType Object();
    static MemberType SystemClass(std::string name);
    static MemberType Class(std::string name, std::string library);
    static MemberType ObjectArray();
    static MemberType StringArray();
    static MemberType PrimitiveArray(PrimitiveType type);

    bool operator==(const MemberType&) const = default;
    // "Int32", "String", "Class Game.Data.CardData", ... for error messages.
    [[nodiscard]] std::string Describe() const;
};

// ---------------------------------------------------------------------------------------------
// 3. Type
// ---------------------------------------------------------------------------------------------

// A .NET type as the format names it; used to build the names and declarations of generic
// collections and arrays.
class Type {
public:
    enum class Kind : uint8_t { Primitive, String, Object, Class, Array };

    static Type Primitive(PrimitiveType type);
    static Type String();
    static Type Object();
    // A class or struct (`valueType`) of `library`; an empty library or kSystemLibrary is the core library.
    static Type Class(std::string fullName, std::string library, bool valueType = false);
    static Type ArrayOf(const Type& element);

    [[nodiscard]] Kind GetKind() const { return _kind; }
    [[nodiscard]] PrimitiveType GetPrimitive() const { return _primitive; }
    [[nodiscard]] bool IsValueType() const;
    [[nodiscard]] bool IsSystem() const;
    // "System.Int32", "Game.Data.CardData", "Game.Data.PvpRole[]".
    [[nodiscard]] std::string FullName() const;
    // The library's full name (kSystemLibrary for core types).
    [[nodiscard]] std::string Library() const;
    // "FullName, Library": the form of a generic argument.
    [[nodiscard]] std::string QualifiedName() const;
    // How a member of this type is declared.
    [[nodiscard]] MemberType Declaration() const;
    [[nodiscard]] const Type& Element() const { return *_element; }

private:
    Kind _kind = Kind::Object;
    PrimitiveType _primitive = PrimitiveType::Null;
    std::string _name;
    std::string _library;
    bool _valueType = false;
    std::shared_ptr<const Type> _element;
};

// "Name`N[[Arg1],[Arg2]]" from a generic definition's name and its arguments.
[[nodiscard]] std::string GenericName(std::string_view definition, const std::vector<Type>& arguments);

// ---------------------------------------------------------------------------------------------
// 4. Values
// ---------------------------------------------------------------------------------------------

class ClassObject;
class ArrayObject;

// One member or element value: null, a primitive, a string, a class object or an array.
class Value {
public:
    enum class Kind : uint8_t { Null, Primitive, String, Class, Array };

    Value() = default;  // null

    static Value Null() { return {}; }
    static Value Bool(bool v);
    static Value Byte(uint8_t v);
    static Value SByte(int8_t v);
    static Value Int16(int16_t v);
    static Value UInt16(uint16_t v);
    static Value Int32(int32_t v);
    static Value UInt32(uint32_t v);
    static Value Int64(int64_t v);
    static Value UInt64(uint64_t v);
    static Value Single(float v);
    static Value Double(double v);
    static Value Char(char32_t v);
    static Value TimeSpan(int64_t ticks);
    static Value DateTime(int64_t ticksAndKind);
    static Value Decimal(std::string text);
    // A primitive from its raw bits (little-endian value as the stream holds it, widened to 64 bits).
    static Value Primitive(PrimitiveType type, uint64_t raw);
    static Value String(std::string text);
    static Value String(std::shared_ptr<const std::string> text);
    static Value Object(std::shared_ptr<const ClassObject> object);
    static Value Array(std::shared_ptr<const ArrayObject> array);

    [[nodiscard]] Kind GetKind() const { return _kind; }
    [[nodiscard]] bool IsNull() const { return _kind == Kind::Null; }
    [[nodiscard]] bool IsPrimitive(PrimitiveType type) const {
        return _kind == Kind::Primitive && _primitive == type;
    }
    [[nodiscard]] PrimitiveType GetPrimitiveType() const { return _primitive; }
    [[nodiscard]] uint64_t Raw() const { return _raw; }

    // Typed reads; each asks for the matching primitive (checked by the caller with IsPrimitive).
    [[nodiscard]] bool AsBool() const { return _raw != 0; }
    [[nodiscard]] int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(_raw)); }
    [[nodiscard]] int64_t AsInt64() const { return static_cast<int64_t>(_raw); }
    [[nodiscard]] float AsSingle() const;
    [[nodiscard]] double AsDouble() const;

    // The text of a string (or of a Decimal); empty for other kinds.
    [[nodiscard]] const std::string& Text() const;
    [[nodiscard]] const std::shared_ptr<const std::string>& SharedText() const { return _text; }
    [[nodiscard]] const std::shared_ptr<const ClassObject>& GetObject() const { return _object; }
    [[nodiscard]] const std::shared_ptr<const ArrayObject>& GetArray() const { return _array; }

    // Structural equality: same kind, same primitive bits, same text, equal objects and arrays.
    // Depth is bounded by the trees the caller builds or reads (the reader rejects cycles).
    [[nodiscard]] bool Equals(const Value& other) const;
    // A short description for error messages: "Int32 7", "string", "Game.Data.CardData", "null".
    [[nodiscard]] std::string Describe() const;

private:
    Kind _kind = Kind::Null;
    PrimitiveType _primitive = PrimitiveType::Null;
    uint64_t _raw = 0;
    std::shared_ptr<const std::string> _text;
    std::shared_ptr<const ClassObject> _object;
    std::shared_ptr<const ArrayObject> _array;
};

// The shape of a class: its name, library and members (names and declared types, in stream order).
struct ClassLayout {
    std::string name;
    std::string library;  // empty for the core library
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;

    [[nodiscard]] bool IsSystem() const { return library.empty() || library == kSystemLibrary; }
    // Index of a member, or -1.
    [[nodiscard]] int IndexOf(std::string_view member) const;
    bool operator==(const ClassLayout&) const = default;
};

// An instance of a class (or struct) with one value per member of its layout.
class ClassObject {
public:
    ClassObject(std::shared_ptr<const ClassLayout> layout, std::vector<Value> values, bool valueType);

    [[nodiscard]] const std::string& Name() const { return _layout->name; }
    [[nodiscard]] const std::string& Library() const { return _layout->library; }
    [[nodiscard]] const ClassLayout& Layout() const { return *_layout; }
    [[nodiscard]] const std::shared_ptr<const ClassLayout>& SharedLayout() const { return _layout; }
    [[nodiscard]] const std::vector<Value>& Values() const { return _values; }
    // A struct or enum: written inline where it is used instead of being referenced.
    [[nodiscard]] bool IsValueType() const { return _valueType; }
    // The value of a member, or nothing when the class has no member of that name.
    [[nodiscard]] const Value* Find(std::string_view member) const;

private:
    std::shared_ptr<const ClassLayout> _layout;
    std::vector<Value> _values;
    bool _valueType;
};

// A layout from its members, for classes whose objects all share one (built once, kept by the caller).
[[nodiscard]] std::shared_ptr<const ClassLayout> MakeLayout(std::string name, std::string library,
                                                           std::vector<std::pair<std::string, MemberType>> members);
// An object of a shared layout: one value per member, in layout order.
[[nodiscard]] Value MakeObject(const std::shared_ptr<const ClassLayout>& layout, std::vector<Value> values,
                               bool valueType = false);

// Builds a class object member by member.
class ClassBuilder {
public:
    ClassBuilder(std::string name, std::string library, bool valueType = false);
    ClassBuilder& Add(std::string member, MemberType type, Value value);
    [[nodiscard]] std::shared_ptr<const ClassObject> Build();
    [[nodiscard]] Value BuildValue() { return Value::Object(Build()); }

private:
    ClassLayout _layout;
    std::vector<Value> _values;
    bool _valueType;
};

// An array: its element declaration, its dimensions and its elements (row-major for several dimensions).
class ArrayObject {
public:
    ArrayObject(MemberType element, std::vector<Value> items);
    ArrayObject(MemberType element, std::vector<Value> items, BinaryArrayType shape, std::vector<int32_t> lengths,
                std::vector<int32_t> lowerBounds);

    [[nodiscard]] const MemberType& Element() const { return _element; }
    [[nodiscard]] const std::vector<Value>& Items() const { return _items; }
    [[nodiscard]] BinaryArrayType Shape() const { return _shape; }
    [[nodiscard]] const std::vector<int32_t>& Lengths() const { return _lengths; }
    [[nodiscard]] const std::vector<int32_t>& LowerBounds() const { return _lowerBounds; }
    // One dimension from zero: the form of ArraySinglePrimitive / ArraySingleObject / ArraySingleString.
    [[nodiscard]] bool IsSimple() const;

private:
    MemberType _element;
    std::vector<Value> _items;
    BinaryArrayType _shape = BinaryArrayType::Single;
    std::vector<int32_t> _lengths;
    std::vector<int32_t> _lowerBounds;
};

// ---------------------------------------------------------------------------------------------
// 5. Errors and limits
// ---------------------------------------------------------------------------------------------

// A stream that is damaged, hostile or of another shape than asked.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A tree that cannot be written (a value that does not fit its declaration).
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounds the reader keeps to on untrusted input; what exceeds them is a FormatError.
struct ReadLimits {
    size_t maxBytes = 64u << 20;        // whole stream
    uint32_t maxArrayLength = 1u << 18;  // elements of one array (all dimensions)
    uint64_t maxValues = 1u << 20;       // members and elements of the whole stream
    uint32_t maxMembers = 1024;          // members of one class
    uint32_t maxDepth = 64;              // nesting of records, and of objects in the graph
};

}  // namespace platform::nrbf
