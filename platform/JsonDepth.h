#pragma once
// JSON text parsed with a bound on its nesting.
//
// The parser itself keeps its own stack, but much of what is done with a tree afterwards (printing it,
// copying it, comparing it) recurses once per level, so text from a file is refused before it can nest
// deeper than any of our files needs.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Nesting of arrays and objects (the root included) that any JSON file of the game may reach.
inline constexpr int kMaxJsonDepth = 64;

// Text that nests deeper than the bound.
class JsonTooDeep : public std::runtime_error {
public:
    explicit JsonTooDeep(int maxDepth)
        : std::runtime_error("nested deeper than " + std::to_string(maxDepth) + " levels") {}
};

// Parses `text` as Json (nlohmann::json or ordered_json). Throws JsonTooDeep past `maxDepth`, and the
// parser's own exception for text that is not JSON.
template <class Json>
Json ParseJsonBounded(std::string_view text, int maxDepth = kMaxJsonDepth) {
    return Json::parse(text.begin(), text.end(), [maxDepth](int depth, typename Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) throw JsonTooDeep(maxDepth);
        return true;
    });
}

// The same without exceptions: a discarded value (`is_discarded()`) for text that is not JSON or nests
// too deep.
template <class Json>
Json ParseJsonBoundedOrDiscarded(std::string_view text, int maxDepth = kMaxJsonDepth) {
    try {
        return ParseJsonBounded<Json>(text, maxDepth);
    } catch (const std::exception&) {
    }
    return Json(Json::value_t::discarded);
}

}  // namespace platform
