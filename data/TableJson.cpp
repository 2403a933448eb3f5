#include "data/TableJson.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <cstring>

#include "data/TableError.h"
#include "platform/JsonDepth.h"

namespace game::data {

using Kind = JsonValue::Kind;

// Fills a document's nodes from a parser's output, depth first; the children of a container are
// placed together before any of them is filled.
class JsonTreeBuilder {
public:
    explicit JsonTreeBuilder(JsonDocument& doc) : _doc(doc) {}

    // Room for `nodes` nodes and `bytes` bytes of strings and keys, both upper bounds: a value takes at
    // least one word of the parser's tape, and a string no more bytes than its quoted text. The root
    // is the first node.
    void Start(size_t nodes, size_t bytes) {
        _doc._nodes.reset(new JsonDocument::Node[std::max<size_t>(nodes, 1)]);
        _doc._strings.reset(new char[std::max<size_t>(bytes, 1)]);
        _nodeCapacity = std::max<size_t>(nodes, 1);
        _stringCapacity = std::max<size_t>(bytes, 1);
        _nodeCount = 1;
        _stringSize = 0;
        ClearKey(0);
    }

    // Fills `slot` from the parser's tape at `at` (simdjson's documented tape: one 64-bit word per value
    // with its kind in the top byte, a second word for a number, a container's word pointing past its end
    // and holding its element count, strings as offsets into the string buffer); returns the tape index
    // after the value.
    size_t Fill(const simdjson::dom::document& parsed, size_t at, uint32_t slot) {
        const uint64_t* tape = parsed.tape.get();
        const uint64_t word = tape[at];
        const uint64_t payload = word & simdjson::internal::JSON_VALUE_MASK;
        switch (static_cast<char>(word >> 56)) {
            case 't': Set(slot, Kind::Bool).number.b = true; return at + 1;
            case 'f': Set(slot, Kind::Bool).number.b = false; return at + 1;
            case 'l': {
                int64_t v = 0;
                std::memcpy(&v, &tape[at + 1], sizeof v);
                if (v >= 0) Set(slot, Kind::Unsigned).number.u = static_cast<uint64_t>(v);
                else Set(slot, Kind::Signed).number.i = v;
                return at + 2;
            }
            case 'u': Set(slot, Kind::Unsigned).number.u = tape[at + 1]; return at + 2;
            case 'd': std::memcpy(&Set(slot, Kind::Float).number.d, &tape[at + 1], sizeof(double)); return at + 2;
            case '"': SetString(slot, TapeString(parsed, payload)); return at + 1;
            case '[': {
                const size_t end = static_cast<uint32_t>(payload) - 1;  // the closing word
                const uint32_t first = Children(slot, Kind::Array, TapeCount(tape, at, payload));
                uint32_t i = 0;
                for (size_t item = at + 1; item < end; ++i) item = Fill(parsed, item, first + i);
                return end + 1;
            }
            case '{': {
                const size_t end = static_cast<uint32_t>(payload) - 1;
                const uint32_t first = Children(slot, Kind::Object, TapeCount(tape, at, payload));
                Members members(*this, first);
                for (size_t key = at + 1; key < end;) {
                    const uint64_t keyPayload = tape[key] & simdjson::internal::JSON_VALUE_MASK;
                    key = Fill(parsed, key + 1, members.Place(TapeString(parsed, keyPayload)));
                }
                _doc._nodes[slot].count = members.count;
                return end + 1;
            }
            default: Set(slot, Kind::Null); return at + 1;
        }
    }

    // `depth` counts the containers around `j`, its own included when it is one.
    void Fill(const nlohmann::ordered_json& j, uint32_t slot, size_t depth, const std::string& file) {
        if (j.is_structured() && depth > JsonDocument::kMaxDepth) TooDeep(file);
        switch (j.type()) {
            case nlohmann::json::value_t::boolean: Set(slot, Kind::Bool).number.b = j.get<bool>(); return;
            case nlohmann::json::value_t::number_integer: Set(slot, Kind::Signed).number.i = j.get<int64_t>(); return;
            case nlohmann::json::value_t::number_unsigned:
                Set(slot, Kind::Unsigned).number.u = j.get<uint64_t>();
                return;
            case nlohmann::json::value_t::number_float: Set(slot, Kind::Float).number.d = j.get<double>(); return;
            case nlohmann::json::value_t::string: SetString(slot, j.get_ref<const std::string&>()); return;
            case nlohmann::json::value_t::array: {
                const uint32_t first = Children(slot, Kind::Array, j.size());
                uint32_t i = 0;
                for (const auto& item : j) Fill(item, first + i++, depth + 1, file);
                return;
            }
            case nlohmann::json::value_t::object: {
                const uint32_t first = Children(slot, Kind::Object, j.size());
                uint32_t i = 0;
                for (auto it = j.begin(); it != j.end(); ++it) {
                    SetKey(first + i, it.key());
                    Fill(it.value(), first + i++, depth + 1, file);
                }
                return;
            }
            default: Set(slot, Kind::Null); return;
        }
    }

    // The values of a tree, its own included.
    static size_t CountValues(const nlohmann::ordered_json& j) {
        size_t n = 1;
        if (j.is_structured())
            for (const auto& item : j) n += CountValues(item);
        return n;
    }

    [[noreturn]] static void TooDeep(const std::string& file) {
        throw TableError(file + ": not valid JSON: nested deeper than " + std::to_string(JsonDocument::kMaxDepth) +
                         " levels");
    }

private:
    JsonDocument& _doc;
    size_t _nodeCapacity = 0;
    size_t _nodeCount = 0;
    size_t _stringCapacity = 0;
    size_t _stringSize = 0;

    // The members of one object as they are placed: a key seen before keeps its place and takes the
    // later value. A small bit set of key hashes spares the search for keys never seen.
    struct Members {
        JsonTreeBuilder& builder;
        uint32_t first;
        uint32_t count = 0;
        uint64_t seen = 0;

        Members(JsonTreeBuilder& b, uint32_t f) : builder(b), first(f) {}

        uint32_t Place(std::string_view key) {
            const uint64_t bit = uint64_t{1} << (Hash(key) & 63);
            if ((seen & bit) != 0)
                for (uint32_t i = 0; i < count; ++i)
                    if (builder.KeyOf(first + i) == key) return first + i;
            seen |= bit;
            builder.SetKey(first + count, key);
            return first + count++;
        }

        static size_t Hash(std::string_view key) {
            return key.empty() ? 0 : key.size() * 31 + static_cast<unsigned char>(key.front()) * 7 +
                                         static_cast<unsigned char>(key.back());
        }
    };

    static std::string_view TapeString(const simdjson::dom::document& parsed, uint64_t offset) {
        const uint8_t* at = parsed.string_buf.get() + offset;
        uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return {reinterpret_cast<const char*>(at + sizeof length), length};
    }

    // The elements (or members) of the container whose word is at `at`.
    static size_t TapeCount(const uint64_t* tape, size_t at, uint64_t payload) {
        const size_t n = (payload >> 32) & simdjson::internal::JSON_COUNT_MASK;
        if (n < simdjson::internal::JSON_COUNT_MASK) return n;  // the parser's count saturates there
        const bool object = static_cast<char>(tape[at] >> 56) == '{';
        const size_t end = static_cast<uint32_t>(payload) - 1;
        size_t count = 0;
        for (size_t item = at + 1; item < end; ++count) {
            if (object) ++item;  // the key
            item = TapeSkip(tape, item);
        }
        return count;
    }
    static size_t TapeSkip(const uint64_t* tape, size_t at) {
        const uint64_t word = tape[at];
        switch (static_cast<char>(word >> 56)) {
            case 'l': case 'u': case 'd': return at + 2;
            case '[': case '{': return static_cast<uint32_t>(word & simdjson::internal::JSON_VALUE_MASK);
            default: return at + 1;
        }
    }

    JsonDocument::Node& Set(uint32_t slot, Kind kind) {
        JsonDocument::Node& node = _doc._nodes[slot];
        node.kind = kind;
        node.count = 0;
        node.first = 0;
        return node;
    }

    uint32_t Append(std::string_view text) {
        if (text.size() > _stringCapacity - _stringSize) throw TableError("table text: strings beyond their bound");
        const auto offset = static_cast<uint32_t>(_stringSize);
        std::memcpy(_doc._strings.get() + _stringSize, text.data(), text.size());
        _stringSize += text.size();
        return offset;
    }
    void ClearKey(uint32_t slot) {
        _doc._nodes[slot].keyOffset = 0;
        _doc._nodes[slot].keyLength = 0;
    }

    void SetString(uint32_t slot, std::string_view text) {
        const uint32_t offset = Append(text);
        JsonDocument::Node& node = Set(slot, Kind::String);
        node.first = offset;
        node.count = static_cast<uint32_t>(text.size());
    }

    void SetKey(uint32_t slot, std::string_view key) {
        const uint32_t offset = Append(key);
        _doc._nodes[slot].keyOffset = offset;
        _doc._nodes[slot].keyLength = static_cast<uint32_t>(key.size());
    }

    std::string_view KeyOf(uint32_t slot) const {
        const JsonDocument::Node& node = _doc._nodes[slot];
        return {_doc._strings.get() + node.keyOffset, node.keyLength};
    }

    // Places `count` empty children for the container at `slot`; returns the first one's index.
    uint32_t Children(uint32_t slot, Kind kind, size_t count) {
        if (count > _nodeCapacity - _nodeCount) throw TableError("table text: values beyond their bound");
        const auto first = static_cast<uint32_t>(_nodeCount);
        _nodeCount += count;
        if (kind == Kind::Array)
            for (uint32_t i = 0; i < count; ++i) ClearKey(first + i);
        JsonDocument::Node& node = Set(slot, kind);
        node.first = first;
        node.count = static_cast<uint32_t>(count);
        return first;
    }
};

namespace {

simdjson::dom::parser& Parser() {
    thread_local simdjson::dom::parser parser = [] {
        simdjson::dom::parser p;
        if (p.allocate(64u << 10, JsonDocument::kMaxDepth) != simdjson::SUCCESS) throw std::bad_alloc();
        return p;
    }();
    return parser;
}

nlohmann::ordered_json ToNlohmann(const JsonValue& v) {
    switch (v.GetKind()) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return v.GetBool();
        case Kind::Signed: return v.GetSigned();
        case Kind::Unsigned: return v.GetUnsigned();
        case Kind::Float: return v.GetDouble();
        case Kind::String: return std::string(v.GetString());
        case Kind::Array: {
            nlohmann::ordered_json out = nlohmann::ordered_json::array();
            for (size_t i = 0; i < v.size(); ++i) out.push_back(ToNlohmann(v[i]));
            return out;
        }
        case Kind::Object: {
            nlohmann::ordered_json out = nlohmann::ordered_json::object();
            for (size_t i = 0; i < v.size(); ++i) out[std::string(v.KeyAt(i))] = ToNlohmann(v[i]);
            return out;
        }
    }
    return nullptr;
}

}  // namespace

JsonDocument JsonDocument::Parse(const std::string& text, const std::string& file) {
    JsonDocument doc;
    JsonTreeBuilder builder(doc);
    simdjson::dom::element root;
    const bool padded = text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING;
    simdjson::dom::parser& parser = Parser();
    const simdjson::error_code error = parser.parse(text.data(), text.size(), !padded).get(root);
    if (error == simdjson::SUCCESS) {
        // The tape's first word frames the root and points at its last word; and a value takes at least
        // one byte of text and one separator, which is the tighter bound for long runs of numbers.
        const size_t tapeWords = parser.doc.tape[0] & simdjson::internal::JSON_VALUE_MASK;
        builder.Start(std::min(tapeWords, text.size() / 2 + 1), text.size());
        builder.Fill(parser.doc, 1, 0);
        return doc;
    }
    if (error == simdjson::DEPTH_ERROR) JsonTreeBuilder::TooDeep(file);
    // What the fast parser refuses, the thorough one reads again: it accepts the little the fast one
    // does not (a byte-order mark, integers beyond 64 bits) and names the place of a real fault.
    nlohmann::ordered_json tree;
    try {
        tree = platform::ParseJsonBounded<nlohmann::ordered_json>(text, static_cast<int>(kMaxDepth));
    } catch (const platform::JsonTooDeep&) {
        JsonTreeBuilder::TooDeep(file);
    } catch (const nlohmann::json::exception& e) {
        throw TableError(file + ": not valid JSON: " + e.what());
    }
    builder.Start(JsonTreeBuilder::CountValues(tree), text.size());
    builder.Fill(tree, 0, 1, file);
    return doc;
}

// --- JsonValue ---------------------------------------------------------------------------------

int64_t JsonValue::GetSigned() const {
    const auto& n = _doc->_nodes[_node];
    return n.kind == Kind::Unsigned ? static_cast<int64_t>(n.number.u) : n.number.i;
}
uint64_t JsonValue::GetUnsigned() const {
    const auto& n = _doc->_nodes[_node];
    return n.kind == Kind::Signed ? static_cast<uint64_t>(n.number.i) : n.number.u;
}
double JsonValue::GetDouble() const {
    const auto& n = _doc->_nodes[_node];
    switch (n.kind) {
        case Kind::Signed: return static_cast<double>(n.number.i);
        case Kind::Unsigned: return static_cast<double>(n.number.u);
        default: return n.number.d;
    }
}
bool JsonValue::Find(std::string_view key, JsonValue& out) const {
    if (!is_object()) return false;
    for (size_t i = 0; i < size(); ++i)
        if (KeyAt(i) == key) {
            out = (*this)[i];
            return true;
        }
    return false;
}

std::string JsonValue::Dump() const { return ToNlohmann(*this).dump(); }

}  // namespace game::data
