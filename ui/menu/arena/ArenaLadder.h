#pragma once
// The arena ladder: the tiers of the ArenaData table in order, each passed with `int_star` rank stars; the
// tier "rank_7_1" is the last one and repeats without end. Its repeats are claimed under the keys
// "rank_7_1" + repeat number (1, 2, 3 ...), which the ladder adds to the profile's rankRewards when a star
// count first reaches them.
//
// A plain class over the profile and the catalog's arena rows, so the menu, the result panel and the
// tests share one set of computations.
#include <memory>
#include <string>

#include "data/records/ArenaData.h"

namespace game::data {
class GameData;
}

namespace game {

// A star count's place on the ladder.
struct ArenaTier {
    // The tier row; the first row when the count lies beyond the ladder, null without arena rows.
    std::shared_ptr<const data::ArenaData> row;
    // Stars gained inside the tier.
    int s = 0;
    // The repeat of the last tier (0 below it).
    int count = 0;
};

class ArenaLadder {
public:
    // The repeating last tier.
    static constexpr const char* kRepeatingTier = "rank_7_1";
    // Repeats of the last tier the ladder follows at most: a damaged save cannot make it add keys without end.
    static constexpr int kMaxRepeats = 1000;

    explicit ArenaLadder(data::GameData& profile) : _profile(profile) {}

    // The tier of `star`; reaching repeats of the last tier adds their keys (unclaimed) to rankRewards.
    ArenaTier GetData(int star);
    // The first tier reward that `star` has earned and that is not claimed, walking rankRewards in order;
    // null when there is none. `id` is its key.
    [[nodiscard]] std::shared_ptr<const data::ArenaData> GetRewardData(int star, std::string& id) const;
    // The season stars granted for `star` rank stars, `count` of them in repeats of the last tier.
    [[nodiscard]] static int GetRewardStar(int star, int count);
    // The rank stars at the start of the player's current tier (a loss never goes below them).
    int GetCurArenaNeedStar();

    // The tier row of a rankRewards key (its repeats belong to the last tier), or null.
    [[nodiscard]] static std::shared_ptr<const data::ArenaData> TierOfKey(const std::string& key);

private:
    data::GameData& _profile;
};

}  // namespace game
