#include "data/TableJson.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "data/TableError.h"
#include "platform/JsonDepth.h"

namespace game::data {

using Kind = JsonValue::Kind;

// Writes a tape in the parser's layout from a tree of the thorough parser, for the little text only
// that parser reads.
class JsonTapeWriter {
public:
    explicit JsonTapeWriter(const std::string& file) : _file(file) {}

    void Write(const nlohmann::ordered_json& root, JsonDocument& doc) {
        const uint32_t start = Word('r', 0);
        Value(root, 1);
        _tape[start] |= Word('r', start);  // the opening root word points at the closing one
        doc._tape = std::make_unique_for_overwrite<uint64_t[]>(_tape.size());
        std::copy(_tape.begin(), _tape.end(), doc._tape.get());
        doc._strings = std::make_unique_for_overwrite<uint8_t[]>(std::max<size_t>(_strings.size(), 1));
        std::copy(_strings.begin(), _strings.end(), doc._strings.get());
    }

    [[noreturn]] static void TooDeep(const std::string& file) {
        throw TableError(file + ": not valid JSON: nested deeper than " + std::to_string(JsonDocument::kMaxDepth) +
                         " levels");
    }

private:
    const std::string& _file;
    std::vector<uint64_t> _tape;
    std::vector<uint8_t> _strings;

    uint32_t Word(char type, uint64_t payload) {
        _tape.push_back(uint64_t{static_cast<uint8_t>(type)} << 56 | (payload & JsonDocument::kPayload));
        return static_cast<uint32_t>(_tape.size() - 1);
    }
    void Number(char type, uint64_t bits) {
        Word(type, 0);
        _tape.push_back(bits);
    }
    void String(std::string_view text) {
        Word('"', _strings.size());
        const auto length = static_cast<uint32_t>(text.size());
        const auto* bytes = reinterpret_cast<const uint8_t*>(&length);
        _strings.insert(_strings.end(), bytes, bytes + sizeof length);
        _strings.insert(_strings.end(), text.begin(), text.end());
        _strings.push_back(0);
    }

    // `depth` counts the containers around `j`, its own included when it is one.
    void Value(const nlohmann::ordered_json& j, size_t depth) {
        if (j.is_structured() && depth > JsonDocument::kMaxDepth) TooDeep(_file);
        switch (j.type()) {
            case nlohmann::json::value_t::boolean: Word(j.get<bool>() ? 't' : 'f', 0); return;
            case nlohmann::json::value_t::number_integer:
                Number('l', static_cast<uint64_t>(j.get<int64_t>()));
                return;
            case nlohmann::json::value_t::number_unsigned: Number('u', j.get<uint64_t>()); return;
            case nlohmann::json::value_t::number_float: {
                const double d = j.get<double>();
                uint64_t bits = 0;
                std::memcpy(&bits, &d, sizeof bits);
                Number('d', bits);
                return;
            }
            case nlohmann::json::value_t::string: String(j.get_ref<const std::string&>()); return;
            case nlohmann::json::value_t::array:
            case nlohmann::json::value_t::object: {
                const bool object = j.is_object();
                const uint32_t open = Word(object ? '{' : '[', 0);
                for (auto it = j.begin(); it != j.end(); ++it) {
                    if (object) String(it.key());
                    Value(it.value(), depth + 1);
                }
                const uint32_t close = Word(object ? '}' : ']', open);
                const uint64_t count = std::min<uint64_t>(j.size(), JsonDocument::kCountLimit);
                _tape[open] |= (count << 32 | (close + 1)) & JsonDocument::kPayload;
                return;
            }
            default: Word('n', 0); return;
        }
    }
};

namespace table_json_detail {

simdjson::dom::parser& Parser() {
    // Room for the largest shipped table from the start (the rooms are only address space until used), so a
    // larger file does not make the parser give up the room it has written and start again in new room.
    thread_local simdjson::dom::parser parser = [] {
        simdjson::dom::parser p;
        if (p.allocate(256u << 10, JsonDocument::kMaxDepth) != simdjson::SUCCESS) throw std::bad_alloc();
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
            v.ForEachElement([&](const JsonValue& item) { out.push_back(ToNlohmann(item)); });
            return out;
        }
        case Kind::Object: {
            nlohmann::ordered_json out = nlohmann::ordered_json::object();
            v.ForEachMember([&](std::string_view key, const JsonValue& item) { out[std::string(key)] = ToNlohmann(item); });
            return out;
        }
    }
    return nullptr;
}

}  // namespace table_json_detail

namespace {

// Parses padded text into a tape the document keeps, so nothing is copied afterwards. The parser's
// first stage counts the structural characters, and the tape and the string buffer are made for that
// count: every structural character makes at most two tape words, and every string at most its text
// and five bytes.
simdjson::error_code ParseIntoOwnBuffers(std::string_view text, simdjson::dom::document& doc) {
    simdjson::dom::parser& parser = table_json_detail::Parser();
    if (parser.capacity() < text.size()) {
        if (const auto error = parser.allocate(text.size(), JsonDocument::kMaxDepth)) return error;
    }
    auto& stages = *parser.implementation;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (const auto error = stages.stage1(bytes, text.size(), simdjson::stage1_mode::regular)) return error;
    const size_t structurals = stages.n_structural_indexes;
    const size_t words = 2 * structurals + 3;
    const size_t stringBytes =
        std::min(5 * text.size() / 3, text.size() + 5 * structurals) + simdjson::SIMDJSON_PADDING;
    doc.tape.reset(new (std::nothrow) uint64_t[words]);
    doc.string_buf.reset(new (std::nothrow) uint8_t[stringBytes]);
    if (!doc.tape || !doc.string_buf) return simdjson::MEMALLOC;
    return stages.stage2(doc);
}

}  // namespace

JsonDocument JsonDocument::Parse(std::string_view text, size_t spare, const std::string& file) {
    JsonDocument doc;
    // The parser reads a little past the text; text without that room after it is read from a copy.
    std::optional<simdjson::padded_string> padded;
    if (spare < simdjson::SIMDJSON_PADDING) padded.emplace(text.data(), text.size());
    simdjson::dom::document parsed;
    const simdjson::error_code error =
        ParseIntoOwnBuffers(padded ? std::string_view(padded->data(), padded->size()) : text, parsed);
    if (error == simdjson::SUCCESS) {
        doc._tape = std::move(parsed.tape);
        doc._strings = std::move(parsed.string_buf);
        return doc;
    }
    if (error == simdjson::DEPTH_ERROR) JsonTapeWriter::TooDeep(file);
    // What the fast parser refuses, the thorough one reads again: it accepts the little the fast one
    // does not (a byte-order mark, integers beyond 64 bits) and names the place of a real fault.
    nlohmann::ordered_json tree;
    try {
        tree = platform::ParseJsonBounded<nlohmann::ordered_json>(text, static_cast<int>(kMaxDepth));
    } catch (const platform::JsonTooDeep&) {
        JsonTapeWriter::TooDeep(file);
    } catch (const nlohmann::json::exception& e) {
        throw TableError(file + ": not valid JSON: " + e.what());
    }
    JsonTapeWriter(file).Write(tree, doc);
    return doc;
}

std::vector<JsonDocument::Member> JsonDocument::DistinctMembers(uint32_t at) const {
    std::vector<Member> members;
    members.reserve(RawCount(at));
    constexpr size_t kShort = 16;  // members a plain search goes through faster than a table
    std::unordered_map<std::string_view, size_t> places;  // each key's member, for long objects
    ForEachRawMember(at, [&](std::string_view key, uint32_t value) {
        if (members.size() == kShort && places.empty())
            for (size_t i = 0; i < members.size(); ++i) places.emplace(members[i].key, i);
        if (places.empty()) {
            for (auto& member : members)
                if (SameKey(member.key, key)) {
                    member.value = value;
                    return;
                }
            members.push_back({key, value});
            return;
        }
        const auto [place, added] = places.try_emplace(key, members.size());
        if (added) members.push_back({key, value});
        else members[place->second].value = value;
    });
    return members;
}

size_t JsonDocument::RawCount(uint32_t at) const {
    const size_t n = (PayloadAt(at) >> 32) & kCountLimit;
    if (n < kCountLimit) return n;
    const bool object = TypeAt(at) == '{';
    const uint32_t end = static_cast<uint32_t>(PayloadAt(at)) - 1;
    size_t count = 0;
    for (uint32_t item = at + 1; item < end; ++count) item = Skip(object ? item + 1 : item);
    return count;
}

// --- JsonValue ---------------------------------------------------------------------------------

double JsonValue::GetDouble() const {
    switch (Type()) {
        case 'l': return static_cast<double>(GetSigned());
        case 'u': return static_cast<double>(Number());
        default: {
            double d = 0;
            const uint64_t bits = Number();
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
    }
}

size_t JsonValue::size() const {
    return is_array() || is_object() ? _doc->RawCount(_at) : 0;
}

bool JsonValue::Find(std::string_view key, JsonValue& out) const {
    if (!is_object()) return false;
    bool found = false;
    _doc->ForEachRawMember(_at, [&](std::string_view k, uint32_t value) {
        if (SameKey(k, key)) {
            out = JsonValue(*_doc, value);  // a repeated key: its last value
            found = true;
        }
    });
    return found;
}

std::string JsonValue::Dump() const { return table_json_detail::ToNlohmann(*this).dump(); }

}  // namespace game::data
