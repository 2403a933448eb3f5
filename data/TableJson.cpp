#include "data/TableJson.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "data/TableError.h"
#include "platform/JsonDepth.h"

namespace game::data {

using Kind = JsonValue::Kind;

// Fills a document's nodes from a parser's output, depth first; the children of a container are
// placed together before any of them is filled.
class JsonTreeBuilder {
public:
    explicit JsonTreeBuilder(JsonDocument& doc) : _doc(doc) {}

    void Start(size_t textSize) {
        _doc._nodes.clear();
        _doc._nodes.reserve(textSize / 8 + 1);
        _doc._strings.clear();
        _doc._strings.reserve(textSize);
        _doc._nodes.emplace_back();
    }

    void Fill(simdjson::dom::element e, uint32_t slot) {
        using Type = simdjson::dom::element_type;
        switch (e.type()) {
            case Type::NULL_VALUE: Set(slot, Kind::Null); return;
            case Type::BOOL: Set(slot, Kind::Bool).number.b = e.get_bool().value_unsafe(); return;
            case Type::INT64: {
                const int64_t v = e.get_int64().value_unsafe();
                if (v >= 0) Set(slot, Kind::Unsigned).number.u = static_cast<uint64_t>(v);
                else Set(slot, Kind::Signed).number.i = v;
                return;
            }
            case Type::UINT64: Set(slot, Kind::Unsigned).number.u = e.get_uint64().value_unsafe(); return;
            case Type::DOUBLE: Set(slot, Kind::Float).number.d = e.get_double().value_unsafe(); return;
            case Type::STRING: SetString(slot, e.get_string().value_unsafe()); return;
            case Type::ARRAY: {
                const simdjson::dom::array array = e.get_array().value_unsafe();
                const uint32_t first = Children(slot, Kind::Array, Count(array));
                uint32_t i = 0;
                for (simdjson::dom::element item : array) Fill(item, first + i++);
                _doc._nodes[slot].count = i;
                return;
            }
            case Type::OBJECT: {
                const simdjson::dom::object object = e.get_object().value_unsafe();
                const uint32_t first = Children(slot, Kind::Object, Count(object));
                Members members(*this, first);
                for (simdjson::dom::key_value_pair member : object) Fill(member.value, members.Place(member.key));
                _doc._nodes[slot].count = members.count;
                return;
            }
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

    [[noreturn]] static void TooDeep(const std::string& file) {
        throw TableError(file + ": not valid JSON: nested deeper than " + std::to_string(JsonDocument::kMaxDepth) +
                         " levels");
    }

private:
    JsonDocument& _doc;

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

    template <class Container>
    static size_t Count(const Container& c) {
        size_t n = c.size();
        if (n < 0xFFFFFF) return n;  // the parser's count saturates there
        n = 0;
        for (auto it = c.begin(); it != c.end(); ++it) ++n;
        return n;
    }

    JsonDocument::Node& Set(uint32_t slot, Kind kind) {
        JsonDocument::Node& node = _doc._nodes[slot];
        node.kind = kind;
        node.count = 0;
        node.first = 0;
        return node;
    }

    uint32_t Append(std::string_view text) {
        const auto offset = static_cast<uint32_t>(_doc._strings.size());
        _doc._strings.append(text);
        return offset;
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
        return std::string_view(_doc._strings).substr(node.keyOffset, node.keyLength);
    }

    // Places `count` empty children for the container at `slot`; returns the first one's index.
    uint32_t Children(uint32_t slot, Kind kind, size_t count) {
        const auto first = static_cast<uint32_t>(_doc._nodes.size());
        _doc._nodes.resize(_doc._nodes.size() + count);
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
    builder.Start(text.size());
    simdjson::dom::element root;
    const bool padded = text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING;
    const simdjson::error_code error = Parser().parse(text.data(), text.size(), !padded).get(root);
    if (error == simdjson::SUCCESS) {
        builder.Fill(root, 0);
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
    builder.Start(text.size());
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
