#pragma once
// Field tables: how the keys of a table row map onto the fields of a record.
//
// Every record class lists its fields once, in declaration order, as
//     static constexpr auto Fields() { return std::make_tuple(Field("int_att", &RoleData::int_att), ...); }
// and the table reader converts each row value by the declared type of the
// field it names (never by the key's prefix). A derived record starts its
// list with its base's Fields() through std::tuple_cat.
#include <optional>
#include <string>
#include <tuple>

#include "data/OrderedMap.h"

namespace game::data {

// One key of a row and the member it fills.
template <class C, class M>
struct FieldDef {
    using Class = C;
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr FieldDef<C, M> Field(const char* name, M C::*member) {
    return {name, member};
}

// A map field of a table: keeps the order of the file, absent (nullopt) when the row has no such key.
template <class K, class V>
using TableMap = std::optional<OrderedMap<K, V>>;

}  // namespace game::data
