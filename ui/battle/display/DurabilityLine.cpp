/*
 * Formats a role's remaining and full durability as one line; a remainder below zero shows as 0,
 * so -1 of 5 reads "0/5".
 */
#include "ui/battle/display/DurabilityLine.h"

#include <algorithm>

#include "data/DataMgr.h"
#include "data/records/RoleData.h"

namespace game::DurabilityLine {

std::string Of(const data::RoleData& data) {
    if (data.int_durability <= 0) return {};
    const int left = std::max(data.GetDurability(), 0);
    return data::DataMgr::GetTransText("[耐久] " + std::to_string(left) + "/" + std::to_string(data.int_durability)) +
           "\n";
}

}  // namespace game::DurabilityLine
