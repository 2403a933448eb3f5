// The arena ladder: a star count's tier, the tier rewards earned, the season stars and the tier's floor.
#include <gtest/gtest.h>

#include <memory>

#include "data/TableDir.h"
#include "data/profile/GameData.h"
#include "ui/menu/arena/ArenaLadder.h"

namespace {

using game::ArenaLadder;

// Two ordinary tiers of 3 and 4 stars, then the repeating tier of 6.
class ArenaLadderTest : public ::testing::Test {
protected:
    // Stars 0 to 2 lie in t1, 3 to 6 in t2, and from 7 on the last tier repeats every 6 stars. The
    // table must be loaded before a ladder reads it.
    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        tables->Write("ArenaData", R"({"ArenaData": [
            {"id": "t1", "string_name": "青铜", "int_star": 3, "int_star1": 3, "int_star3": 1},
            {"id": "t2", "string_name": "白银", "int_star": 4, "int_star1": 4, "int_star3": 2},
            {"id": "rank_7_1", "string_name": "王者", "int_star": 6, "int_star1": 3, "int_star2": 3, "int_star3": 4}]})");
        tables->Load();
        profile.rankRewards.emplace();
        // Each reward starts at 0, unclaimed. The keys go in by ladder order, which is the order a
        // walk over them gives back.
        for (const char* id : {"t1", "t2", "rank_7_1"}) profile.rankRewards->insert(id, 0);
    }
    // Kept as a member because a test may write ArenaData again and reload it halfway.
    std::unique_ptr<game::data::test::TableDir> tables;
    game::data::GameData profile;
};

// A star count, then the tier's row id, the stars held inside that tier (s), and which repeat of
// the last tier it is: 0 on an ordinary tier, counted from 1 on the last.
struct TierCase {
    int star;
    const char* tier;
    int s;
    int count;
};

class GetDataTest : public ArenaLadderTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(GetDataTest, PlacesTheStarsOnTheLadder) {
    const auto tier = ArenaLadder(profile).GetData(GetParam().star);
    // The row is null when no tier fits, so the test stops here before reading its id.
    ASSERT_TRUE(tier.row);
    EXPECT_EQ(tier.row->id, GetParam().tier);
    EXPECT_EQ(tier.s, GetParam().s);
    EXPECT_EQ(tier.count, GetParam().count);
}

// 12 stars are 12 - 7 = 5 into the first repeat. 13 fill it and open the second with nothing in
// it. 25 - 7 = 18 is three full repeats, hence the fourth with 0 stars.
INSTANTIATE_TEST_SUITE_P(Ladder, GetDataTest,
                         ::testing::Values(TierCase{0, "t1", 0, 0}, TierCase{2, "t1", 2, 0},
                                           // exactly at a boundary: the next tier, nothing in it yet
                                           TierCase{3, "t2", 0, 0}, TierCase{6, "t2", 3, 0},
                                           TierCase{7, "rank_7_1", 0, 1}, TierCase{12, "rank_7_1", 5, 1},
                                           TierCase{13, "rank_7_1", 0, 2}, TierCase{25, "rank_7_1", 0, 4}));

TEST_F(ArenaLadderTest, TheRepeatingTierAddsItsMissingKeysUnclaimed) {
    (*profile.rankRewards)["rank_7_11"] = 1;
    // 20 - 7 = 13 lies in the third repeat, so the suffixes 1 to 3 are appended to rank_7_1.
    // GetData writes these keys into the profile as it places the stars.
    ArenaLadder(profile).GetData(20);
    std::vector<std::string> keys;
    for (const auto& [key, claimed] : *profile.rankRewards) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"t1", "t2", "rank_7_1", "rank_7_11", "rank_7_12", "rank_7_13"}));
    EXPECT_EQ((*profile.rankRewards)["rank_7_11"], 1);  // an existing key keeps its value
    EXPECT_EQ((*profile.rankRewards)["rank_7_13"], 0);
}

TEST_F(ArenaLadderTest, AnEmptyTableGivesNoTierAndAFreeTierNeverLoops) {
    // A tier that needs 0 stars never uses any up, so a loop that subtracts its need would not
    // end. The row still comes back, with count 0.
    tables->Write("ArenaData", R"({"ArenaData": [{"id": "rank_7_1", "int_star": 0}]})");
    tables->Load();
    const auto tier = ArenaLadder(profile).GetData(1000000);
    ASSERT_TRUE(tier.row);
    EXPECT_EQ(tier.count, 0);
    tables->Write("ArenaData", R"({"ArenaData": []})");
    tables->Load();
    EXPECT_FALSE(ArenaLadder(profile).GetData(5).row);
}

TEST_F(ArenaLadderTest, AHugeStarCountAddsABoundedNumberOfKeys) {
    ArenaLadder(profile).GetData(2'000'000'000);
    // Two billion stars at 6 a repeat would be over 300 million keys without the cap. The 3 are
    // the keys from SetUp.
    EXPECT_LE(profile.rankRewards->size(), 3u + static_cast<size_t>(ArenaLadder::kMaxRepeats));
}

// The star count, the keys already claimed, and the key whose reward is due next.
struct RewardCase {
    int star;
    std::vector<const char*> claimed;
    const char* expect;  // "" for none
};

class GetRewardDataTest : public ArenaLadderTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GetRewardDataTest, FindsTheFirstEarnedTierNotClaimed) {
    ArenaLadder ladder(profile);
    // GetData runs first so that the keys of the repeats exist, in order, before some of them are
    // marked claimed.
    ladder.GetData(GetParam().star);
    for (const char* key : GetParam().claimed) (*profile.rankRewards)[key] = 1;
    std::string id;
    const auto tier = ladder.GetRewardData(GetParam().star, id);
    // The id is compared only when a tier is returned; without one it counts as empty.
    EXPECT_EQ(tier ? id : std::string(), GetParam().expect);
}

// A reward is earned once its tier is full: 2 stars earn nothing, 3 earn t1 and 7 = 3 + 4 earn t2.
// The first repeat is full at 13 and the second at 19, whose key is rank_7_11.
INSTANTIATE_TEST_SUITE_P(
    Ladder, GetRewardDataTest,
    ::testing::Values(RewardCase{2, {}, ""}, RewardCase{3, {}, "t1"}, RewardCase{3, {"t1"}, ""},
                      RewardCase{7, {"t1"}, "t2"}, RewardCase{13, {"t1", "t2"}, "rank_7_1"},
                      RewardCase{19, {"t1", "t2", "rank_7_1"}, "rank_7_11"},
                      // every tier reached is claimed
                      RewardCase{19, {"t1", "t2", "rank_7_1", "rank_7_11", "rank_7_12"}, ""}));

// The stars of the season that ended, the repeat count that GetData gives for them, and the stars
// granted for the new season.
struct SeasonCase {
    int star;
    int count;
    int expect;
};

class GetRewardStarTest : public ArenaLadderTest, public ::testing::WithParamInterface<SeasonCase> {};

// GetRewardStar is static and takes no profile, but it still needs the ArenaData loaded by the
// fixture.
TEST_P(GetRewardStarTest, SumsTheSeasonStarsOfTheTiersPassed) {
    EXPECT_EQ(ArenaLadder::GetRewardStar(GetParam().star, GetParam().count), GetParam().expect);
}

// 3 stars pass t1 for 1 season star, and 6 still do not fill t2. 7 stars pass both ordinary tiers
// for 1 + 2, and the first repeat adds 4, which makes 7.
INSTANTIATE_TEST_SUITE_P(Ladder, GetRewardStarTest,
                         ::testing::Values(SeasonCase{0, 0, 0}, SeasonCase{3, 0, 1}, SeasonCase{6, 0, 1},
                                           SeasonCase{7, 1, 1 + 2 + 4}, SeasonCase{13, 2, 1 + 2 + 8 + 4}));

// The player's stars and the star count at which their present tier begins.
struct FloorCase {
    int rankStar;
    int floor;
};

class NeedStarTest : public ArenaLadderTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(NeedStarTest, IsTheStartOfTheCurrentTier) {
    profile.rankStar = GetParam().rankStar;
    EXPECT_EQ(ArenaLadder(profile).GetCurArenaNeedStar(), GetParam().floor);
}

// 6 stars lie in t2, which begins at 3. 12 are still in the first repeat, from 7, while 13 open
// the second and are their own floor.
INSTANTIATE_TEST_SUITE_P(Ladder, NeedStarTest,
                         ::testing::Values(FloorCase{0, 0}, FloorCase{2, 0}, FloorCase{3, 3}, FloorCase{6, 3},
                                           FloorCase{12, 7}, FloorCase{13, 13}));

}  // namespace
