#pragma once
// One MS-NRBF stream parsed into its records, treating the bytes as untrusted.
//
// Parsing keeps to the bounds of ReadLimits (stream size, array lengths, member counts, total values,
// nesting) and checks what can be checked record by record: UTF-8 texts, primitive values, member
// types, that every reference names an object of the stream and every library is defined. Texts stay
// views of the bytes, class layouts are kept once per layout record, and every member and element of
// the stream lies in one pool; a reference holds the place of the object it names.
//
// The bytes must outlive the records. Both the value tree (Reader.h) and the views the save files are
// read through (View.h) stand on this.
#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/FlatIds.h"
#include "platform/nrbf/Nrbf.h"

namespace platform::nrbf {

// A member or element as parsed.
struct RawValue {
    enum class Kind : uint8_t { Null, Primitive, Ref };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Null;
    int32_t ref = 0;      // the object id named,
    uint32_t target = 0;  // and its place in Records::Objects() once the stream is parsed
    uint64_t raw = 0;
    std::string_view text;  // Decimal
};

// A member type as parsed: class types name their library by id.
struct RawMemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string_view className;
    int32_t libraryId = 0;
};

struct RawLayout {
    std::string_view name;
    bool system = true;
    int32_t libraryId = 0;
    bool typed = true;  // the record carried member types
    std::vector<std::string_view> memberNames;
    std::vector<RawMemberType> memberTypes;
};

struct RawObject {
    enum class Kind : uint8_t { String, Class, Array };
    int32_t id = 0;
    Kind kind = Kind::String;
    bool nested = false;  // written inline where it is used: a value type
    std::string_view text;
    const RawLayout* layout = nullptr;
    // Its members or elements: a range of the pool.
    uint32_t firstValue = 0;
    uint32_t valueCount = 0;
    // Arrays.
    RawMemberType element;
    BinaryArrayType shape = BinaryArrayType::Single;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
};

class Records {
public:
    // Parses `bytes`. Throws FormatError on damaged or hostile input.
    explicit Records(std::string_view bytes, const ReadLimits& limits = {});
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    [[nodiscard]] const ReadLimits& Limits() const { return _limits; }
    // The place of the root object in Objects().
    [[nodiscard]] uint32_t Root() const { return _root; }
    [[nodiscard]] const std::vector<RawObject>& Objects() const { return _objects; }
    [[nodiscard]] const RawValue& Slot(const RawObject& object, size_t i) const { return _pool[object.firstValue + i]; }
    [[nodiscard]] std::string_view LibraryName(int32_t id) const;

    // Whether a declared member type admits the object.
    [[nodiscard]] static bool Fits(const RawMemberType& type, const RawObject& object);
    // "Int32", "Class Game.Data.CardData", ... and "a string", "Game.Data.CardData", "an array".
    [[nodiscard]] static std::string Describe(const RawMemberType& type);
    [[nodiscard]] static std::string Describe(const RawObject& object);

private:
    class Parser;
    friend class Parser;

    ReadLimits _limits;
    uint32_t _root = 0;
    std::vector<std::pair<int32_t, std::string_view>> _libraries;
    std::deque<RawLayout> _layouts;
    std::vector<RawObject> _objects;  // in stream order
    std::vector<RawValue> _pool;      // the members and elements of every object, object by object
};

}  // namespace platform::nrbf
