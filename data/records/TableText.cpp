/*
 * Reads numbers out of table text in two steps: the text is trimmed and its sign checked, then
 * from_chars has to consume every character left. The integer and float readers share this path
 * and differ in the type parsed and the range check that follows.
 */
#include "data/records/TableText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game::data::TableText {

namespace {

bool Blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

// The trimmed text with a leading '+' dropped; none when nothing is left or a second sign follows it
// (from_chars reads a '-' itself).
std::optional<std::string_view> Unsigned(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

// Reads all of `text` as a T, or none.
template <class T>
std::optional<T> Whole(std::string_view text) {
    const auto body = Unsigned(text);
    if (!body) return std::nullopt;
    T value{};
    const char* last = body->data() + body->size();
    const auto [end, ec] = std::from_chars(body->data(), last, value);
    // from_chars stops at the first character it can't use: "12abc" gives 12 with `end` at 'a', so
    // it is refused.
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int64_t> Integer(std::string_view text) { return Whole<int64_t>(text); }

std::optional<int> Int(std::string_view text) {
    const auto value = Integer(text);
    // Parsing in 64 bits first lets 2147483648 be read and then refused by range.
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<float> Float(std::string_view text) {
    const auto value = Whole<double>(text);
    // from_chars also accepts "inf" and "nan", hence the finite check; 1e39 fits a double but no
    // float.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace game::data::TableText
