// The run's model: coins, board levels capped by the board table, card lists, what it tells its
// listeners, and which run is the current one.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/TableDir.h"
#include "data/records/RoleData.h"
#include "data/run/RunModel.h"

namespace game::data::test {
namespace {

// Each test builds a RunModel, changes it through its methods and compares both its state and what
// its signals reported. Cards are shared records compared by pointer, so two cards are equal only
// if they are the same record. The level tests first load a board table, whose highest level
// limits RaiseLevel. The last tests tie listeners and the current run, which is shared by the
// whole program, to the lifetime of an owner.
RunModel::RoleRecord Card(const std::string& id) {
    auto record = std::make_shared<RoleData>();
    record->id = id;
    return record;
}

// The level starts at from, and reached is expected after a single RaiseLevel.
struct LevelCase {
    const char* what;
    const char* rows;  // MapData rows
    int from;
    int reached;
};

class RunLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RunLevels, RaisingStopsAtTheTablesTopLevel) {
    const LevelCase& c = GetParam();
    TableDir dir;
    // With no rows this writes {"MapData": []}, a table that is present but empty. It must be
    // written before Load reads it.
    dir.Write("Maps", std::string(R"({"MapData": [)") + c.rows + "]}");
    TableDir::Load();
    RunModel run;
    run.SetLevel(Camp::Blue, c.from);
    EXPECT_EQ(run.RaiseLevel(), c.reached) << c.what;
    EXPECT_EQ(run.Level(Camp::Blue), c.reached) << c.what;
}

// The limit is the highest int_level, not the next row or the last one. Levels 1 and 3 let 1 rise
// to 2, although no row has level 2, and with 7 listed before 2, level 6 still rises to 7.
INSTANTIATE_TEST_SUITE_P(
    RunModel, RunLevels,
    ::testing::Values(
        LevelCase{"below the top", R"({"id": "a", "int_level": 1}, {"id": "b", "int_level": 3})", 1, 2},
        LevelCase{"at the top", R"({"id": "a", "int_level": 1}, {"id": "b", "int_level": 3})", 3, 3},
        LevelCase{"rows out of order", R"({"id": "b", "int_level": 7}, {"id": "a", "int_level": 2})", 6, 7},
        LevelCase{"no board table: one level", "", 0, 1}));

TEST(RunModel, StartsWithTheStartCoinsAtLevelZeroAndEmptyLists) {
    const RunModel run;
    EXPECT_EQ(run.Coin(), RunModel::StartCoins);
    EXPECT_EQ(run.Level(Camp::Blue), 0);
    EXPECT_EQ(run.Level(Camp::Red), 0);
    EXPECT_TRUE(run.roles.empty() && run.deleteRoles.empty() && run.outRoles.empty() && run.graveyards.empty() &&
                run.treasures.empty() && run.rolesPvp.empty());
}

TEST(RunModel, CoinsStopAtTheEndsOfInt) {
    RunModel run;
    run.SetCoin(std::numeric_limits<int>::max() - 1);
    // A plain addition would overflow here, which is undefined for int; the sum stays at the
    // maximum.
    run.AddCoin(5);
    EXPECT_EQ(run.Coin(), std::numeric_limits<int>::max());
    run.SetCoin(std::numeric_limits<int>::min() + 1);
    run.AddCoin(-5);
    EXPECT_EQ(run.Coin(), std::numeric_limits<int>::min());
}

TEST(RunModel, CoinsAndLevelsTellTheirListeners) {
    RunModel run;
    std::vector<int> coins;
    std::vector<std::pair<Camp, int>> levels;
    const auto heardCoins = run.coinChanged.Connect([&](int c) { coins.push_back(c); });
    const auto heardLevels = run.levelChanged.Connect([&](Camp camp, int l) { levels.emplace_back(camp, l); });
    run.AddCoin(5);
    run.AddCoin(-12);
    run.SetCoin(40);
    run.SetLevel(Camp::Red, 4);
    run.SetLevel(Camp::Neutral, 2);  // any camp but Blue is the enemy side
    // Listeners receive the new total, not the change: from 10 start coins, +5 gives 15, -12 gives
    // 3, and then 40 is set.
    EXPECT_EQ(coins, (std::vector<int>{15, 3, 40}));
    EXPECT_EQ(run.Coin(), 40);
    // The signal passes on the camp as given, while the model keeps one level for the whole enemy
    // side, so the 2 set for Neutral is what Red reads below.
    EXPECT_EQ(levels, (std::vector<std::pair<Camp, int>>{{Camp::Red, 4}, {Camp::Neutral, 2}}));
    EXPECT_EQ(run.Level(Camp::Red), 2);
    EXPECT_EQ(run.Level(Camp::Blue), 0);
}

TEST(RunModel, CardOperationsMoveRecordsAndTellTheListeners) {
    RunModel run;
    int told = 0;
    const auto heard = run.cardsChanged.Connect([&] { ++told; });
    const auto a = Card("a"), b = Card("b"), c = Card("c");
    run.AddCard(a);
    run.AddCard(b);
    run.AddCard(a);  // a second card of the same record
    run.DeleteCard(a);
    // The cards were a, b, a. Deleting removes one entry only, the first match, and puts the
    // record into deleteRoles.
    EXPECT_EQ(run.roles, (std::vector<RunModel::RoleRecord>{b, a}));
    EXPECT_EQ(run.deleteRoles, std::vector<RunModel::RoleRecord>{a});
    run.ReplaceCard(b, c);
    // The replacement goes to the end of the list, not into the place of the card it replaces.
    EXPECT_EQ(run.roles, (std::vector<RunModel::RoleRecord>{a, c}));
    run.outRoles.push_back(b);  // edited in place
    // The lists are public, and editing one directly tells nobody, so whoever does it has to call
    // CardsChanged.
    run.CardsChanged();
    // Three additions, one deletion, one replacement and the explicit call: each operation tells
    // the listeners once.
    EXPECT_EQ(told, 6);
}

TEST(RunModel, AnOwnersListenerIsDroppedWhenTheOwnerDies) {
    RunModel run;
    int told = 0;
    auto view = std::make_unique<platform::Living>();
    // The listener is bound to the life of the view and needs no handle to disconnect it; once the
    // view is gone, the second AddCoin is not heard.
    run.coinChanged.AddListener(view->Life(), [&](int) { ++told; });
    run.AddCoin(1);
    view.reset();
    run.AddCoin(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(run.coinChanged.listenerCount(), 0u);
}

TEST(RunModel, TheCurrentRunLastsAsLongAsItsOwner) {
    EXPECT_EQ(RunModel::Current(), nullptr);
    // Without a current run the level reads as 1, although a new RunModel itself starts at 0.
    EXPECT_EQ(RunModel::CurrentLevel(Camp::Blue), 1);  // a bare board
    RunModel run;
    {
        // The scene owns the claim to be current, not the run: when this block ends, the run still
        // exists but is no longer the current one.
        const platform::Living scene;
        run.MakeCurrent(scene);
        run.SetLevel(Camp::Blue, 3);
        EXPECT_EQ(RunModel::Current(), &run);
        EXPECT_EQ(RunModel::CurrentLevel(Camp::Blue), 3);
    }
    EXPECT_EQ(RunModel::Current(), nullptr);
    {
        RunModel own;
        // Without an owner, the claim lasts as long as the run itself.
        own.MakeCurrent();
        EXPECT_EQ(RunModel::Current(), &own);
    }
    EXPECT_EQ(RunModel::Current(), nullptr);
}

}  // namespace
}  // namespace game::data::test
