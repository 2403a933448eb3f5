#pragma once
// One parsed table file: a compact, read-only JSON tape.
//
// The text is parsed by simdjson and its tape kept as the document: one 64-bit word per value (a
// second one for a number), a container's opening word pointing past its closing word, and every
// string and key in one buffer. A document costs two allocations whatever its size, and the rows are
// read straight from it. Objects keep the order of the file. A key written twice is kept twice: the
// table format reads it once, in its first place with its last value, which ForEachDistinctMember,
// Find and Dump give; ForEachMember is the quick walk over the members as written. Numbers keep their JSON kind: a
// non-negative integer is unsigned, a negative one signed, and anything with a fraction or an exponent
// (or too large for 64 bits) a float.
//
// Text that is not valid JSON, or that nests deeper than kMaxDepth, is a TableError naming the
// file and the place of the fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::data {

class JsonDocument;

// Whether two keys are the same text, compared in place: table keys are short, and a call to the
// library's comparison costs more than the comparison itself.
inline bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= a.size(); i += sizeof(uint64_t)) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y) return false;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A value of a document: a cheap handle, valid while its document lives and is not moved from.
class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Signed, Unsigned, Float, String, Array, Object };

    JsonValue(const JsonDocument& doc, uint32_t at) : _doc(&doc), _at(at) {}

    [[nodiscard]] Kind GetKind() const;
    [[nodiscard]] bool is_null() const { return Type() == 'n'; }
    [[nodiscard]] bool is_boolean() const {
        const char t = Type();
        return t == 't' || t == 'f';
    }
    [[nodiscard]] bool is_string() const { return Type() == '"'; }
    [[nodiscard]] bool is_array() const { return Type() == '['; }
    [[nodiscard]] bool is_object() const { return Type() == '{'; }
    [[nodiscard]] bool is_number() const {
        const char t = Type();
        return t == 'l' || t == 'u' || t == 'd';
    }
    [[nodiscard]] bool is_number_integer() const {
        const char t = Type();
        return t == 'l' || t == 'u';
    }
    [[nodiscard]] bool is_number_unsigned() const {
        const char t = Type();
        return t == 'u' || (t == 'l' && static_cast<int64_t>(Number()) >= 0);
    }

    // Typed reads; each asks for its kind (an integer also reads as a double).
    [[nodiscard]] bool GetBool() const { return Type() == 't'; }
    [[nodiscard]] int64_t GetSigned() const;
    [[nodiscard]] uint64_t GetUnsigned() const { return Number(); }
    [[nodiscard]] double GetDouble() const;
    [[nodiscard]] std::string_view GetString() const;

    // Elements of an array, or members of an object as written.
    [[nodiscard]] size_t size() const;
    // Calls fn(JsonValue) for every element of an array, in order.
    template <class Fn>
    void ForEachElement(Fn&& fn) const;
    // Calls fn(std::string_view key, JsonValue value) for every member of an object as written, a
    // repeated key each time.
    template <class Fn>
    void ForEachMember(Fn&& fn) const;
    // Calls fn(std::string_view key, JsonValue value) for every distinct key of an object, in the
    // place it first appears, with its last value.
    template <class Fn>
    void ForEachDistinctMember(Fn&& fn) const;
    // The (last) value of a member, or nothing.
    [[nodiscard]] bool Find(std::string_view key, JsonValue& out) const;

    // The compact JSON text, as the table messages quote values.
    [[nodiscard]] std::string Dump() const;

    // Where the value sits in its document, to come back to it: JsonValue(doc, value.Place()).
    [[nodiscard]] uint32_t Place() const { return _at; }

private:
    const JsonDocument* _doc;
    uint32_t _at;

    [[nodiscard]] char Type() const;
    [[nodiscard]] uint64_t Number() const;
};

class JsonDocument {
public:
    static constexpr size_t kMaxDepth = 64;  // nesting of arrays and objects, the root included

    // Parses `text`; `file` names it in error messages. `spare` bytes readable after the text (of
    // any value) spare a copy. Throws TableError.
    static JsonDocument Parse(std::string_view text, size_t spare, const std::string& file);

    [[nodiscard]] JsonValue Root() const { return {*this, 1}; }

private:
    friend class JsonValue;
    friend class JsonTapeWriter;

    // A tape word: its kind in the top byte, the rest its payload.
    static constexpr uint64_t kPayload = 0x00FFFFFFFFFFFFFF;
    static constexpr uint32_t kCountLimit = 0xFFFFFF;  // a container's count field saturates there

    [[nodiscard]] char TypeAt(uint32_t at) const { return static_cast<char>(_tape[at] >> 56); }
    [[nodiscard]] uint64_t PayloadAt(uint32_t at) const { return _tape[at] & kPayload; }
    static bool IsNumber(char type) { return type == 'l' || type == 'u' || type == 'd'; }  // two words
    // The word after the value at `at`.
    [[nodiscard, gnu::always_inline]] uint32_t Skip(uint32_t at) const {
        const char type = TypeAt(at);
        if (type == '[' || type == '{') return static_cast<uint32_t>(PayloadAt(at));
        return at + (IsNumber(type) ? 2 : 1);
    }
    [[nodiscard]] std::string_view StringAt(uint32_t at) const { return StringIn(_strings.get(), PayloadAt(at)); }
    static std::string_view StringIn(const uint8_t* strings, uint64_t offset) {
        const uint8_t* s = strings + offset;
        uint32_t length = 0;
        std::memcpy(&length, s, sizeof length);
        return {reinterpret_cast<const char*>(s + sizeof length), length};
    }
    // Calls fn(std::string_view key, uint32_t value) for every member of the object at `at`, a
    // repeated key each time.
    template <class Fn>
    void ForEachRawMember(uint32_t at, Fn&& fn) const;
    // Elements or members (repeated keys counted each time) of the container at `at`.
    [[nodiscard]] size_t RawCount(uint32_t at) const;
    struct Member {
        std::string_view key;
        uint32_t value;
    };
    [[nodiscard]] std::vector<Member> DistinctMembers(uint32_t at) const;

    std::unique_ptr<uint64_t[]> _tape;  // a root word at each end; the root value at 1
    std::unique_ptr<uint8_t[]> _strings;  // each string as its 32-bit length, its bytes and a 0
};

// The small reads are inline: converting the tables calls them for every key and value.

inline char JsonValue::Type() const { return _doc->TypeAt(_at); }
inline uint64_t JsonValue::Number() const { return _doc->_tape[_at + 1]; }

inline JsonValue::Kind JsonValue::GetKind() const {
    switch (Type()) {
        case 't': case 'f': return Kind::Bool;
        case 'l': return static_cast<int64_t>(Number()) < 0 ? Kind::Signed : Kind::Unsigned;
        case 'u': return Kind::Unsigned;
        case 'd': return Kind::Float;
        case '"': return Kind::String;
        case '[': return Kind::Array;
        case '{': return Kind::Object;
        default: return Kind::Null;
    }
}
inline int64_t JsonValue::GetSigned() const { return static_cast<int64_t>(Number()); }
inline std::string_view JsonValue::GetString() const { return _doc->StringAt(_at); }

template <class Fn>
void JsonValue::ForEachElement(Fn&& fn) const {
    if (!is_array()) return;
    const uint32_t end = static_cast<uint32_t>(_doc->PayloadAt(_at)) - 1;  // the closing word
    for (uint32_t item = _at + 1; item < end; item = _doc->Skip(item)) fn(JsonValue(*_doc, item));
}

template <class Fn>
void JsonDocument::ForEachRawMember(uint32_t at, Fn&& fn) const {
    const uint32_t end = static_cast<uint32_t>(PayloadAt(at)) - 1;
    for (uint32_t key = at + 1; key < end; key = Skip(key + 1)) fn(StringAt(key), key + 1);
}

template <class Fn>
void JsonValue::ForEachMember(Fn&& fn) const {
    if (!is_object()) return;
    _doc->ForEachRawMember(_at, [&](std::string_view key, uint32_t value) { fn(key, JsonValue(*_doc, value)); });
}

template <class Fn>
void JsonValue::ForEachDistinctMember(Fn&& fn) const {
    if (!is_object()) return;
    for (const auto& member : _doc->DistinctMembers(_at)) fn(member.key, JsonValue(*_doc, member.value));
}

}  // namespace game::data
