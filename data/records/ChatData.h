#pragma once
// Dialogue lines (table "ChatData").
#include <optional>
#include <string>
#include <tuple>

#include "data/records/BaseData.h"

namespace game::data {

// What is said on one line.
struct ChatItemData {
    std::string camp;     // "friend": the speaker stands on the left; anything else on the right
    std::string speaker;  // speaker's name
    std::string content;  // the text
    std::string tip;      // when set, appended in yellow in brackets

    static constexpr auto Fields() {
        return std::make_tuple(Field("camp", &ChatItemData::camp), Field("speaker", &ChatItemData::speaker),
                               Field("content", &ChatItemData::content), Field("tip", &ChatItemData::tip));
    }
};

struct ChatData : BaseData {
    std::string string_next;               // next line id, or "end"
    std::optional<ChatItemData> map_talk;  // the line
    TableMap<int, std::string> map_card;   // role ids given as cards when the dialogue ends

    static constexpr auto Fields() {
        return std::tuple_cat(BaseData::Fields(), std::make_tuple(Field("string_next", &ChatData::string_next),
                                                                  Field("map_talk", &ChatData::map_talk),
                                                                  Field("map_card", &ChatData::map_card)));
    }
};

}  // namespace game::data
