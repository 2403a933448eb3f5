#pragma once
// Numbers written as text in a table: one rule for every reader of table text.
//
// A table may write a number as a string ("map_num": {"1": "3"}, a map key,
// a tip's amount). Such a text is a number only when all of it is one: blanks
// (space, tab, line breaks) around it are dropped, one optional sign may lead,
// and nothing else may follow. "12abc", "1.0" read as an integer, "+-3", "inf"
// and the empty text are no numbers; a caller that wants a default for them
// says so with value_or.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/records/Field.h"

namespace game::data::TableText {

// The text without the blanks around it.
[[nodiscard]] std::string_view Trim(std::string_view text);
// The whole text as a 64-bit integer, or none.
[[nodiscard]] std::optional<int64_t> Integer(std::string_view text);
// The whole text as an integer of the 32-bit range, or none.
[[nodiscard]] std::optional<int> Int(std::string_view text);
// The whole text as a finite float (decimal, optional fraction and exponent), or none.
[[nodiscard]] std::optional<float> Float(std::string_view text);

// The entry `key` of a map of texts read by Int; none when the map or the entry is absent.
template <class K>
[[nodiscard]] std::optional<int> IntAt(const TableMap<K, std::string>& map, const K& key) {
    const std::string* text = map ? map->Get(key) : nullptr;
    return text ? Int(*text) : std::nullopt;
}

}  // namespace game::data::TableText
