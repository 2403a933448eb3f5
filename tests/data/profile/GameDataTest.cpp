// A new profile, card unlocking, and the daily and monthly resets with the rate-up rotation.
#include <gtest/gtest.h>

#include "data/profile/ProfileFixture.h"
#include "platform/Log.h"

namespace game::data::test {
namespace {

using namespace std::chrono;

CardData Card(int count, int level, const char* list) {
    CardData card(list);
    card.count = count;
    card.level = level;
    return card;
}

system_clock::time_point At(int y, unsigned m, unsigned d, int hour = 10) {
    return sys_days(year(y) / month(m) / day(d)) + hours(hour);
}

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteProfileTables(_tables);
        TableDir::Load();
    }
    TableDir _tables;
};

TEST_F(GameDataTest, NewProfileUnlocksTheStarterGroupsAndTheFirstStage) {
    GameData d;
    EXPECT_EQ(&d.Init(), &d);
    EXPECT_EQ(d.gold, 1000);
    EXPECT_EQ(d.diamond, 50);
    ASSERT_TRUE(d.cards);
    // One card per role of every group, in table order, each of the group it first appears in.
    std::vector<std::string> ids;
    for (const auto& [id, card] : *d.cards) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"骑士", "弓手", "农夫", "法师"}));
    EXPECT_EQ(d.cards->at("弓手"), Card(0, 1, "list_1"));
    EXPECT_EQ(d.cards->at("农夫"), Card(0, 1, "list_2"));
    EXPECT_EQ(d.cards->at("法师"), Card(0, 0, "list_3"));
    // A role of both starter groups gets its card once per group: unlocked, then one copy.
    EXPECT_EQ(d.cards->at("骑士"), Card(1, 1, "list_1"));

    ASSERT_TRUE(d.scenes);
    ASSERT_EQ(d.scenes->size(), 3u);  // the repeated stage keeps its first entry
    EXPECT_FALSE(d.scenes->at("sl_1").isLock);
    EXPECT_TRUE(d.scenes->at("sl_2").isLock);
    EXPECT_TRUE(d.scenes->at("sl_3").isLock);
    EXPECT_EQ(d.curSceneLevel, "sl_1");
    EXPECT_TRUE(d.cardsRateUp && d.cardsRateUp->empty());
    EXPECT_FALSE(d.malls);
    EXPECT_FALSE(d.groups);
    EXPECT_FALSE(d.date);
}

TEST_F(GameDataTest, AddCardUnlocksWithTheFirstCopy) {
    GameData d;
    d.Init();
    d.AddCard("法师", 3);
    EXPECT_EQ(d.cards->at("法师").level, 1);
    EXPECT_EQ(d.cards->at("法师").count, 2);
    d.AddCard("法师", 3);
    EXPECT_EQ(d.cards->at("法师").count, 5);
    EXPECT_EQ(d.cards->at("法师").level, 1);

    platform::Log::ClearHistory();
    const GameData before = d;
    d.AddCard("nobody", 1);
    EXPECT_TRUE(platform::Log::Contains("no card:nobody"));
    EXPECT_EQ(d, before);
    GameData empty;
    empty.AddCard("法师", 1);  // no card map at all
    EXPECT_TRUE(platform::Log::Contains("no card:法师"));

    d.AddGold(-1500);
    d.AddDiamond(5);
    EXPECT_EQ(d.gold, -500);
    EXPECT_EQ(d.diamond, 55);
}

TEST_F(GameDataTest, FirstInitMallFillsWhatIsMissing) {
    GameData d;
    d.Init();
    d.cards->erase("法师");  // a role added to the tables after the profile was made
    d.InitMall(At(2024, 3, 3));
    ASSERT_TRUE(d.rankRewards && d.groups && d.chats && d.malls);
    EXPECT_EQ(*d.rankRewards, (OrderedMap<std::string, int>{{"rank_1_1", 0}, {"rank_7_1", 0}}));
    ASSERT_EQ(d.groups->size(), 3u);
    EXPECT_EQ((*d.groups)[2], (std::vector<std::string>{"list_1", "list_2", "list_3", "list_4", "list_5", "list_6",
                                                        "list_7", "list_8"}));
    EXPECT_EQ(d.chats->size(), 3u);
    EXPECT_EQ(d.malls->begin()->first, "chest");
    EXPECT_EQ(d.cards->at("法师"), Card(0, 0, "list_3"));
    EXPECT_EQ(d.date, "03/03/2024 10:00:00");
    EXPECT_EQ(*d.cardsRateUp, (OrderedMap<std::string, std::string>{{"cr_0_2", "list_3"}, {"cr_0_3", "list_3"}}));
}

TEST_F(GameDataTest, DailyResetComparesOnlyTheDayNumber) {
    GameData d;
    d.Init();
    d.InitMall(At(2024, 3, 3));
    d.isRewardDouble = true;
    d.malls->at("chest").count = 4;
    d.malls->at("chest").date = "03/03/2024 09:00:00";

    d.InitMall(At(2024, 4, 3, 23));  // a month later, same day number: no reset
    EXPECT_TRUE(d.isRewardDouble);
    EXPECT_EQ(d.malls->at("chest").count, 4);
    EXPECT_EQ(d.date, "03/03/2024 10:00:00");

    d.InitMall(At(2024, 4, 4, 0));
    EXPECT_FALSE(d.isRewardDouble);
    EXPECT_EQ(d.malls->at("chest").count, 0);
    EXPECT_EQ(d.malls->at("chest").date, "03/03/2024 09:00:00");  // the purchase stamp stays
    EXPECT_EQ(d.date, "04/04/2024 00:00:00");

    d.date = "not a date";  // an unreadable stamp counts as a new day
    d.isRewardDouble = true;
    d.InitMall(At(2024, 4, 4, 1));
    EXPECT_FALSE(d.isRewardDouble);
}

TEST_F(GameDataTest, MonthResetStartsANewSeasonOnce) {
    GameData d;
    d.Init();
    d.InitMall(At(2024, 4, 30));
    d.rankStar = 7;
    d.seasonReward = 2;
    for (auto& [tier, claimed] : *d.rankRewards) claimed = 1;

    d.InitMall(At(2024, 5, 1, 8));
    EXPECT_EQ(d.oldStar, 7);
    EXPECT_EQ(d.rankStar, 0);
    EXPECT_EQ(d.seasonReward, 1);
    for (const auto& [tier, claimed] : *d.rankRewards) EXPECT_EQ(claimed, 0) << tier;

    d.rankStar = 3;
    d.InitMall(At(2024, 5, 1, 20));  // later the same day: nothing changes
    EXPECT_EQ(d.rankStar, 3);
    EXPECT_EQ(d.oldStar, 7);
}

TEST_F(GameDataTest, RateUpMovesOnePositionPerDayAndWraps) {
    struct Case {
        const char* current;
        const char* next;
        bool addsSecond;  // cr_0_3 is added when missing
    };
    const Case cases[] = {
        {"list_4", "list_5", false},
        {"list_5", "list_6", false},
        {"list_6", "list_4", false},  // no next position: back to position 1
        {"list_9", "list_9", true},   // not in the cycle: kept, and step 11 runs
    };
    unsigned dayNumber = 2;
    for (const Case& c : cases) {
        GameData d;
        d.Init();
        d.InitMall(At(2024, 6, dayNumber));
        d.cardsRateUp->at("cr_0_2") = c.current;
        d.cardsRateUp->erase("cr_0_3");
        d.InitMall(At(2024, 6, dayNumber + 1));
        EXPECT_EQ(d.cardsRateUp->at("cr_0_2"), c.next) << c.current;
        EXPECT_EQ(d.cardsRateUp->contains("cr_0_3"), c.addsSecond) << c.current;
        dayNumber += 2;
    }
}

TEST(InvariantTime, WritesAndReadsTheInvariantGeneralFormat) {
    const auto t = sys_days(year(2024) / month(3) / day(4)) + hours(7) + minutes(5) + seconds(9);
    EXPECT_EQ(FormatInvariantTime(t), "03/04/2024 07:05:09");
    EXPECT_EQ(ParseInvariantTime("03/04/2024 07:05:09"), t);
    EXPECT_EQ(ParseInvariantTime("3/4/2024 7:05:09"), t);
    EXPECT_EQ(ParseInvariantTime("3/4/2024 7:05"), t - seconds(9));
    EXPECT_EQ(ParseInvariantTime("03/04/2024"), sys_days(year(2024) / month(3) / day(4)));
    for (const char* bad : {"", "13/01/2024 00:00:00", "02/30/2024", "03/04/2024 24:00:00", "03-04-2024",
                            "03/04/2024 07:05:09 extra", "x"})
        EXPECT_FALSE(ParseInvariantTime(bad)) << bad;
}

}  // namespace
}  // namespace game::data::test
