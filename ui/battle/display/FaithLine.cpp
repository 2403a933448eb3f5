/*
 * Composes the believer line from a role's rank tag, devotion and stored belief.
 */
#include "ui/battle/display/FaithLine.h"

#include "data/DataMgr.h"
#include "data/records/RoleData.h"
#include "data/records/TableText.h"
#include "data/records/TagWords.h"

namespace game::FaithLine {

namespace faith_line_detail {

// The believer rank row among the role's tags, or null.
std::shared_ptr<const data::TagData> RankOf(const data::RoleData& data) {
    if (!data.map_tag) return nullptr;
    // The first tag of the believer kind wins; words without a tag row are passed over.
    for (const auto& [key, word] : *data.map_tag)
        if (auto tag = data::DataMgr::GetTagData(word); tag && tag->string_type == data::TagWords::BelieverKind)
            return tag;
    return nullptr;
}

}  // namespace faith_line_detail

std::string Of(const data::RoleData& data) {
    const auto rank = faith_line_detail::RankOf(data);
    if (!rank && data.faith <= 0 && data.belief <= 0) return {};
    std::string line = "[信徒] " + (rank ? rank->string_name : std::string("—"));
    line += "  [虔诚] " + std::to_string(data.faith);
    // The rank's second number is the devotion to reach: with 10 there and 7 held, the line adds
    // "再3点晋升". Without a rank or that number, or once it is reached, the hint is left out.
    if (const auto next = rank ? data::TableText::IntAt(rank->map_num, 2) : std::nullopt; next && *next > data.faith)
        line += "（再" + std::to_string(*next - data.faith) + "点晋升）";
    line += "  [信仰] " + std::to_string(data.belief);
    return data::DataMgr::GetTransText(line) + "\n";
}

}  // namespace game::FaithLine
