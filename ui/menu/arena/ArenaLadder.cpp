/*
 * Turns a star count into a tier, finds unclaimed tier rewards and sums season stars by walking
 * the arena rows in table order. GetData also adds reward keys to the profile, and GetRewardData
 * sees only keys already there, so GetData has to run first for newly reached repeats.
 */
#include "ui/menu/arena/ArenaLadder.h"

#include "data/DataMgr.h"
#include "data/profile/GameData.h"

namespace game {

ArenaTier ArenaLadder::GetData(int star) {
    const auto& rows = data::DataMgr::arenas;
    int a = 0;
    for (const auto& row : rows) {
        if (!row) continue;
        if (row->id != kRepeatingTier) {
            // `a` is the number of stars used up by earlier tiers. With tiers of 3 and 4 stars,
            // star 5 passes the first (a = 3) and lies in the second with s = 2.
            if (star < a + row->int_star) return {row, star - a, 0};
            a += row->int_star;
            continue;
        }
        if (!_profile.rankRewards) _profile.rankRewards.emplace();
        int count = 0;
        // A tier that needs no stars would repeat for ever: it holds every star from here on.
        if (row->int_star <= 0) return {row, star - a, 0};
        // Continuing with a = 7 and a repeating tier of 5 stars, star 13 runs twice (a = 12, then
        // 17), giving count 2 and s = 13 + 5 - 17 = 1.
        while (a <= star && count < kMaxRepeats) {
            ++count;
            const std::string key = std::string(kRepeatingTier) + std::to_string(count);
            // Only missing keys are added, so a claimed repeat is not reset to 0.
            if (!_profile.rankRewards->Get(key)) _profile.rankRewards->insert(key, 0);
            a += row->int_star;
        }
        return {row, star + row->int_star - a, count};
    }
    for (const auto& row : rows)
        if (row) return {row, 0, 0};
    return {};
}

std::shared_ptr<const data::ArenaData> ArenaLadder::TierOfKey(const std::string& key) {
    if (key.find(kRepeatingTier) != std::string::npos) return data::DataMgr::GetArenaData(kRepeatingTier);
    return data::DataMgr::GetArenaData(key);
}

std::shared_ptr<const data::ArenaData> ArenaLadder::GetRewardData(int star, std::string& id) const {
    if (!_profile.rankRewards) return nullptr;
    for (const auto& [key, claimed] : *_profile.rankRewards) {
        auto row = TierOfKey(key);
        if (!row) continue;  // a key of a tier the table no longer has
        // `star` holds what is left after the tiers before this one, so a reward is earned only
        // once its tier is full.
        if (claimed == 0 && row->int_star <= star) {
            id = key;
            return row;
        }
        if (star < row->int_star) return nullptr;
        star -= row->int_star;
    }
    return nullptr;
}

int ArenaLadder::GetRewardStar(int star, int count) {
    int sum = 0;
    for (const auto& row : data::DataMgr::arenas) {
        if (!row) continue;
        if (row->id == kRepeatingTier) sum += count * row->int_star3;
        if (star < row->int_star) break;
        sum += row->int_star3;
        star -= row->int_star;
    }
    return sum;
}

int ArenaLadder::GetCurArenaNeedStar() { return _profile.rankStar - GetData(_profile.rankStar).s; }

}  // namespace game
