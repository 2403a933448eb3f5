#pragma once
// Writes the records of one MS-NRBF stream, in the order the .NET formatter uses: the header, the root
// object, then every referenced object in the order it was first referenced, then the message end.
//
// The caller writes a class record as its head and then one value per member in layout order. The
// writer keeps what must be written once: a layout already written (the same object, or an equal one)
// is referred to by the id of its first object (ClassWithId); a text already written is referred to;
// libraries are written just before the first record that needs them. A member that refers to an
// object written later is deferred: the writer gives it its id now and calls the deferred function in
// turn. Value types (structs and enums) are written in place, as a class record with a new id.
//
// Texts and layouts are kept as views and pointers: they must outlive the writer.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/nrbf/FlatIds.h"
#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {

class RecordWriter {
public:
    // Writes a record given its id; `what` and `how` are the caller's.
    using Deferred = void (*)(RecordWriter& writer, const void* what, const void* how, int32_t id);

    RecordWriter();

    // The header of a stream whose root gets the first id; returns that id.
    int32_t Begin();
    // Writes the deferred records (and those they defer) and the message end; returns the stream.
    std::string Finish();
    int32_t NewId();

    // --- Records ---

    // The head of a class record: the full layout the first time, a reference to it after.
    void ClassHead(const ClassLayout& layout, int32_t id);
    void StringRecord(int32_t id, std::string_view text);
    // The head of a one-dimensional array from zero of `length` elements declared as `element`
    // (ArraySinglePrimitive, ArraySingleString, ArraySingleObject, or BinaryArray for class elements).
    void ArrayHead(const MemberType& element, int32_t id, int32_t length);
    // The head of any array (a BinaryArray unless it is one-dimensional from zero).
    void ArrayHead(const MemberType& element, int32_t id, BinaryArrayType shape, const std::vector<int32_t>& lengths,
                   const std::vector<int32_t>& lowerBounds);

    // --- Values of members and elements ---

    // Raw values, for members declared as that primitive.
    void Int32(int32_t v) { Little(static_cast<uint32_t>(v), 4); }
    void Bool(bool v) { Byte(v ? 1 : 0); }
    void Single(float v);
    // Any primitive from its raw bits (see Value::Primitive); `text` is a Decimal's. Writes nothing and
    // returns false for a value the type cannot hold (a Char beyond one UTF-16 unit, a text that is not
    // a decimal number, or a type that holds no values).
    [[nodiscard]] bool Primitive(PrimitiveType type, uint64_t raw, std::string_view text);
    void Null() { Byte(RecordType::ObjectNull); }
    // `run` nulls of an array's elements (at least one).
    void Nulls(size_t run);
    void Reference(int32_t id);
    // A string: its record the first time the text is written, a reference to it after.
    void String(std::string_view text);
    // A reference to a record written later by `write`; returns the id it will have.
    int32_t Defer(Deferred write, const void* what, const void* how = nullptr);

    // --- Bytes ---

    void Byte(uint8_t b) { _out.push_back(static_cast<char>(b)); }
    void Byte(RecordType r) { Byte(static_cast<uint8_t>(r)); }
    void Little(uint64_t v, int bytes) {
        char little[8];
        for (int i = 0; i < bytes; ++i) little[i] = static_cast<char>(static_cast<uint8_t>(v >> (8 * i)));
        _out.append(little, static_cast<size_t>(bytes));
    }
    // A length-prefixed UTF-8 text; `what` names it in errors.
    void Text(std::string_view text, std::string_view what);

private:
    struct WrittenLayout {
        const ClassLayout* layout;
        int32_t id;
    };
    struct Pending {
        Deferred write;
        const void* what;
        const void* how;
        int32_t id;
    };

    bool Char(char32_t code);
    const int32_t* FindLibrary(std::string_view library) const;
    void EnsureLibrary(const std::string& library);
    void EnsureLibraries(const MemberType& type);
    void TypeInfo(const MemberType& type);

    std::string _out;
    int32_t _nextId = 1;
    std::vector<std::pair<std::string_view, int32_t>> _libraries;  // a handful
    FlatIds<std::string_view> _strings;
    std::unordered_map<std::string_view, std::vector<WrittenLayout>> _layouts;  // by name, for equal copies
    FlatIds<const ClassLayout*> _layoutIds;                                     // by identity
    std::vector<Pending> _pending;
};

}  // namespace platform::nrbf
