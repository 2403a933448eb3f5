#pragma once
// The events on which a skill fires (the skill table's `tag_trigger`).
//
// The value is stored in the skill table either as the enumerator's name or
// as its number; the skill framework dispatches on it. It lives with the
// table records because the table reader converts it.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game::skill {

enum class ESkillTrigger : int32_t {
    Count = 0,
    CountStart = 1,
    CountEnd = 2,
    Upgrade = 3,
    Show = 4,
    Coin = 5,
    Move = 6,
    BattleStart = 7,
    BattleEnd = 8,
    Hit = 9,
    HitEnd = 10,
    AttCount = 11,
    AttCountEnd = 12,
    AttStart = 13,
    Att = 14,
    AttEnd = 15,
    Produce = 16,
    DurabilityReduce = 17,
    All = 18,
    PlayerDie = 19,
    RoundStart = 20,
};

// Enumerator names by value.
inline constexpr std::array<std::string_view, 21> kSkillTriggerNames = {
    "Count",   "CountStart", "CountEnd",    "Upgrade",  "Show",   "Coin",    "Move",
    "BattleStart", "BattleEnd", "Hit",      "HitEnd",   "AttCount", "AttCountEnd", "AttStart",
    "Att",     "AttEnd",     "Produce",     "DurabilityReduce", "All", "PlayerDie", "RoundStart",
};

constexpr std::string_view ToString(ESkillTrigger t) {
    const auto i = static_cast<size_t>(t);
    return i < kSkillTriggerNames.size() ? kSkillTriggerNames[i] : std::string_view{};
}

// The trigger with this value, or nothing when no enumerator has it.
constexpr std::optional<ESkillTrigger> SkillTriggerFromInt(int64_t value) {
    if (value < 0 || value >= static_cast<int64_t>(kSkillTriggerNames.size())) return std::nullopt;
    return static_cast<ESkillTrigger>(value);
}

// The trigger named `name`, letter case ignored, or nothing.
constexpr std::optional<ESkillTrigger> SkillTriggerFromName(std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < kSkillTriggerNames.size(); ++i) {
        const auto n = kSkillTriggerNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < n.size() && same; ++k) same = lower(n[k]) == lower(name[k]);
        if (same) return static_cast<ESkillTrigger>(i);
    }
    return std::nullopt;
}

}  // namespace game::skill
