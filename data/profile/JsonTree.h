#pragma once
// JSON trees of the saved records (for `wallkeeper profile show` and the shipped snapshots).
// Includes nlohmann/json: for .cpp files only.
#include <nlohmann/json.hpp>

#include "data/profile/GameData.h"
#include "data/profile/PvpData.h"
#include "data/profile/SettingData.h"

namespace game::data {

// Fields in declared order, maps in stored order; absent strings, maps and lists are null.
[[nodiscard]] nlohmann::ordered_json ToJsonTree(const GameData& data);
[[nodiscard]] nlohmann::ordered_json ToJsonTree(const SettingData& data);
[[nodiscard]] nlohmann::ordered_json ToJsonTree(const PvpData& data);
// Throws std::runtime_error naming the place of the fault.
[[nodiscard]] PvpData PvpDataFromJsonTree(const nlohmann::ordered_json& tree);

}  // namespace game::data
