// The artifacts that act once when created: coin, wall repairs, removal pay, new cards, the shop's pool.
#include <gmock/gmock.h>

#include "ArtifactFixture.h"
#include "skills/artifact/OnCreate.h"

using game::Camp;
using game::TipType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using wktest::ArtifactTest;

// Creating the skill is enough, no trigger is fired. The two add up, 2 + 5 = 7, and each shows its
// own coin tip in the order given.
TEST_F(ArtifactTest, CoinEveryRoundRaisesTheOwnersPermanentCoin) {
    game::Wall* wall = MakeWall(Camp::Blue);
    Give(wall, "回合给钱", {"2"});
    Give(wall, "回合给钱", {"5"});
    EXPECT_EQ(wall->data->coin, 7);
    EXPECT_EQ(wall->data->GetCoin(), 7);
    EXPECT_THAT(TipsOf(TipType::Coin), ElementsAre("2", "5"));
}

struct RepairCase {
    const char* what;
    const char* type;
    std::vector<std::string> params;
    // Damage is kept as a negative attack change: -20 is a wall that has lost 20, and 0 is an
    // undamaged one.
    int damage;     // the wall's run-time attack before
    int attack;     // after
    int extra;      // attackExtra after
    std::vector<std::string> bloodTips;
    int hpShown;
};

class WallRepairs : public ArtifactTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(WallRepairs, OnThePlayersWall) {
    const RepairCase& c = GetParam();
    game::Wall* wall = MakeWall(Camp::Blue);
    // The damage has to be in place before Give(), because these skills do their work while they
    // are created.
    wall->data->attack = c.damage;
    ASSERT_NE(Give(wall, c.type, c.params), nullptr);
    EXPECT_EQ(wall->data->attack, c.attack) << c.what;
    EXPECT_EQ(wall->data->attackExtra, c.extra) << c.what;
    EXPECT_EQ(TipsOf(TipType::Blood), c.bloodTips) << c.what;
    // Redraws are counted as well, so a repair that changes nothing must not touch the bar either.
    EXPECT_EQ(hpShown, c.hpShown) << c.what;
}

// A repair of 15 turns -20 into -5, but stops at 0 from -4, though its tip still says 15. The full
// repair's tip names the 30 it restored. A higher wall leaves the damage of -10 alone and adds its
// 40 to attackExtra.
INSTANTIATE_TEST_SUITE_P(
    Artifacts, WallRepairs,
    ::testing::Values(RepairCase{"repair of a damaged wall", "基地回复", {"15"}, -20, -5, 0, {"15"}, 1},
                      RepairCase{"repair stops at full", "基地回复", {"15"}, -4, 0, 0, {"15"}, 1},
                      RepairCase{"an undamaged wall is left alone", "基地回复", {"15"}, 0, 0, 0, {}, 0},
                      RepairCase{"full repair", "基地回满", {}, -30, 0, 0, {"30"}, 1},
                      RepairCase{"full repair of an undamaged wall", "基地回满", {}, 0, 0, 0, {}, 0},
                      RepairCase{"a higher wall", "基地血上限", {"40"}, -10, -10, 40, {"40"}, 1}));

TEST_F(ArtifactTest, WallArtifactsOfTheEnemyDoNothing) {
    game::Wall* wall = MakeWall(Camp::Blue);
    game::Wall* boss = MakeWall(Camp::Red);
    // Both walls are damaged, so a repair would show on either one, whichever side it wrongly
    // reached.
    wall->data->attack = boss->data->attack = -20;
    for (const char* type : {"基地回复", "基地回满"}) Give(boss, type, {"15"});
    Give(boss, "基地血上限", {"40"});
    EXPECT_EQ(wall->data->attack, -20);
    EXPECT_EQ(boss->data->attack, -20);
    EXPECT_EQ(boss->data->attackExtra, 0);
    EXPECT_THAT(tips, IsEmpty());
    EXPECT_EQ(hpShown, 0);
}

TEST_F(ArtifactTest, RemovingACardPaysWhatTheRemovalArtifactSays) {
    game::Wall* wall = MakeWall(Camp::Blue);
    auto card = game::data::DataMgr::AddCard("sheep");
    ASSERT_NE(card, nullptr);
    // This removal comes before the artifact is given and sets the base line. The gold is what the
    // run's coinChanged signal last reported, not a direct read.
    game::data::DataMgr::RemoveCard(card);
    EXPECT_EQ(gold, 0) << "no artifact, no pay";

    Give(wall, "消除给钱", {"3"});
    card = game::data::DataMgr::AddCard("sheep");
    game::data::DataMgr::RemoveCard(card);
    EXPECT_EQ(gold, 3);
    EXPECT_THAT(cards, IsEmpty());
    // Both sheep are kept among the removed cards, the unpaid one and the paid one, while the deck
    // itself is empty again.
    EXPECT_EQ(removed.size(), 2u);
}

// New cards are appended in the order the artifacts are given, so the three sheep take places 0 to
// 2 and the brave, found by its fixed id, place 3.
TEST_F(ArtifactTest, FlockAddsItsCardsAndTheBraveComesAlone) {
    game::Wall* wall = MakeWall(Camp::Blue);
    Give(wall, "羊群", {"3", "sheep"});
    Give(wall, "召唤勇者");
    ASSERT_EQ(cards.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cards[i]->id, "sheep");
    EXPECT_EQ(cards[3]->id, "r_1_4_1");
    EXPECT_NE(cards[0], cards[1]) << "each card is its own record";
}

TEST_F(ArtifactTest, FlockOfAnUnknownRoleAddsNothing) {
    game::Wall* wall = MakeWall(Camp::Blue);
    // The fixture's role table has no wolf, so none of the three cards may be made, not even as an
    // empty record.
    Give(wall, "羊群", {"3", "wolf"});
    EXPECT_THAT(cards, IsEmpty());
}

// An enemy board's stored artifacts sit on its boss: they must not change the player's run.
TEST_F(ArtifactTest, CardArtifactsOfTheEnemyGiveThePlayerNothing) {
    // The player's wall is present too, so the empty results come from the boss's side and not
    // from a missing wall.
    MakeWall(Camp::Blue);
    game::Wall* boss = MakeWall(Camp::Red);
    Give(boss, "羊群", {"3", "sheep"});
    Give(boss, "召唤勇者");
    Give(boss, "更多宝箱", {"gem"});
    EXPECT_THAT(cards, IsEmpty());
    EXPECT_TRUE(game::data::DataMgr::rolesMap.empty());
}

TEST_F(ArtifactTest, MoreChestsWidenTheShopPoolInParameterOrder) {
    game::Wall* wall = MakeWall(Camp::Blue);
    // Each name is filed under its role's rarity, 3 for the gem and 5 for the crown. The gem is
    // named twice and fills two places, so repeats are kept and not merged.
    Give(wall, "更多宝箱", {"gem", "crown", "gem"});
    const auto& pool = game::data::DataMgr::rolesMap;
    ASSERT_NE(pool.Get(3), nullptr);
    ASSERT_NE(pool.Get(5), nullptr);
    EXPECT_EQ(pool.Get(3)->size(), 2u);
    EXPECT_EQ(pool.Get(5)->front()->id, "crown");
    EXPECT_EQ(pool.begin()->first, 3) << "rarities are filed in the order they first come";
}

}  // namespace
