#pragma once
// One parsed table file: a compact, read-only JSON tree.
//
// The text is parsed by simdjson and kept as one array of nodes and one buffer of strings, so a
// document costs two allocations whatever its size. Objects keep the order of the file; a key
// that appears twice keeps its first place and its last value, as the table format always read.
// Numbers keep their JSON kind: a non-negative integer is unsigned, a negative one signed, and
// anything with a fraction or an exponent (or too large for 64 bits) a float.
//
// Text that is not valid JSON, or that nests deeper than kMaxDepth, is a TableError naming the
// file and the place of the fault.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game::data {

class JsonDocument;

// A value of a document: a cheap handle, valid while its document lives and is not moved from.
class JsonValue {
public:
    enum class Kind : uint8_t { Null, Bool, Signed, Unsigned, Float, String, Array, Object };

    JsonValue(const JsonDocument& doc, uint32_t node) : _doc(&doc), _node(node) {}

    [[nodiscard]] Kind GetKind() const;
    [[nodiscard]] bool is_null() const { return GetKind() == Kind::Null; }
    [[nodiscard]] bool is_boolean() const { return GetKind() == Kind::Bool; }
    [[nodiscard]] bool is_string() const { return GetKind() == Kind::String; }
    [[nodiscard]] bool is_array() const { return GetKind() == Kind::Array; }
    [[nodiscard]] bool is_object() const { return GetKind() == Kind::Object; }
    [[nodiscard]] bool is_number() const {
        const Kind k = GetKind();
        return k == Kind::Signed || k == Kind::Unsigned || k == Kind::Float;
    }
    [[nodiscard]] bool is_number_integer() const {
        const Kind k = GetKind();
        return k == Kind::Signed || k == Kind::Unsigned;
    }
    [[nodiscard]] bool is_number_unsigned() const { return GetKind() == Kind::Unsigned; }

    // Typed reads; each asks for its kind (an integer also reads as a double).
    [[nodiscard]] bool GetBool() const;
    [[nodiscard]] int64_t GetSigned() const;
    [[nodiscard]] uint64_t GetUnsigned() const;
    [[nodiscard]] double GetDouble() const;
    [[nodiscard]] std::string_view GetString() const;

    // Elements of an array or members of an object.
    [[nodiscard]] size_t size() const;
    [[nodiscard]] JsonValue operator[](size_t index) const;  // element or member value by position
    [[nodiscard]] JsonValue back() const { return (*this)[size() - 1]; }
    [[nodiscard]] std::string_view KeyAt(size_t index) const;  // member name by position
    // The value of a member, or nothing.
    [[nodiscard]] bool Find(std::string_view key, JsonValue& out) const;

    // The compact JSON text, as the table messages quote values.
    [[nodiscard]] std::string Dump() const;

private:
    const JsonDocument* _doc;
    uint32_t _node;
};

class JsonDocument {
public:
    static constexpr size_t kMaxDepth = 64;  // nesting of arrays and objects, the root included

    // Parses `text`; `file` names it in error messages. Spare capacity after the text spares a copy.
    // Throws TableError.
    static JsonDocument Parse(const std::string& text, const std::string& file);

    [[nodiscard]] JsonValue Root() const { return {*this, 0}; }

private:
    friend class JsonValue;
    friend class JsonTreeBuilder;

    // Plain data, so a document's nodes are allocated without being cleared first: the builder sets
    // every field it reads.
    struct Node {
        JsonValue::Kind kind;
        uint32_t count;  // elements or members; string length
        uint32_t first;  // first child node; string offset
        uint32_t keyOffset;
        uint32_t keyLength;
        union {
            bool b;
            int64_t i;
            uint64_t u;
            double d;
        } number;
    };

    std::unique_ptr<Node[]> _nodes;  // the root first; the children of a node are consecutive
    std::unique_ptr<char[]> _strings;  // every string and key, back to back
};

// The small reads are inline: converting the tables calls them for every key and value.

inline JsonValue::Kind JsonValue::GetKind() const { return _doc->_nodes[_node].kind; }
inline bool JsonValue::GetBool() const { return _doc->_nodes[_node].number.b; }
inline std::string_view JsonValue::GetString() const {
    const auto& n = _doc->_nodes[_node];
    return {_doc->_strings.get() + n.first, n.count};
}
inline size_t JsonValue::size() const {
    const auto& n = _doc->_nodes[_node];
    return n.kind == Kind::Array || n.kind == Kind::Object ? n.count : 0;
}
inline JsonValue JsonValue::operator[](size_t index) const {
    return {*_doc, _doc->_nodes[_node].first + static_cast<uint32_t>(index)};
}
inline std::string_view JsonValue::KeyAt(size_t index) const {
    const auto& member = _doc->_nodes[_doc->_nodes[_node].first + index];
    return {_doc->_strings.get() + member.keyOffset, member.keyLength};
}

}  // namespace game::data
