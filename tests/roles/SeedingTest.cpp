// The opening roles, the roles waiting on neutral land, and the scene's extra starting cards.
#include <gmock/gmock.h>

#include "data/TableDir.h"
#include "data/run/RunModel.h"
#include "roles/AddStartRole.h"
#include "roles/RoleFixture.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"

using game::Camp;
using game::Vector2Int;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// Checks how the role manager fills a run whose catalog holds five soldiers, r1 to r5. InitOutRole
// turns the opening id list into blue heroes and deck records and puts the shortfall in the
// waiting list, and OutRolesIn turns waiting records into neutral heroes on the board.
// AddStartRole takes another path, adding records to the deck after a delay. The tests set the ids
// or the waiting list by hand, make the call, then compare the manager's heroes with the run's
// lists.
class SeedingTest : public wktest::RoleTest {
protected:
    void SetUp() override {
        tables = std::make_unique<game::data::test::TableDir>();
        tables->Write("RoleData", R"({"RoleData": [
            {"id": "r1", "string_name": "甲", "int_att": 1, "map_tag": {"1": "soldier"}},
            {"id": "r2", "string_name": "乙", "int_att": 2, "map_tag": {"1": "soldier"}},
            {"id": "r3", "string_name": "丙", "int_att": 3, "map_tag": {"1": "soldier"}},
            {"id": "r4", "string_name": "丁", "int_att": 4, "map_tag": {"1": "soldier"}},
            {"id": "r5", "string_name": "戊", "int_att": 5, "map_tag": {"1": "soldier"}}]})");
        tables->Load();
        RoleTest::SetUp();  // after the load: the fixture's board shapes and ranges stay
        // The tests never hand the manager a run, so it reaches these lists through the current
        // one; this has to precede InitOutRole and OutRolesIn.
        run.MakeCurrent();
        run.SetLevel(Camp::Blue, 1);
        // The player's area is bigger here: five cells.
        game::data::DataMgr::maps.insert_or_assign(
            1, std::vector<Vector2Int>{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}});
    }
    void TearDown() override {
        // Reverse of SetUp: the fixture goes down while the table directory still exists.
        RoleTest::TearDown();
        tables.reset();
    }
    std::unique_ptr<game::data::test::TableDir> tables;
    game::data::RunModel run;
    // References into the run, not copies, so they show what the manager adds during a test.
    std::vector<game::data::RoleRecord>& deck = run.roles;
    std::vector<game::data::RoleRecord>& waiting = run.outRoles;
};

TEST_F(SeedingTest, OpeningTakesTheFirstIdsUpToTheCount) {
    mgr->随机个数 = 3;
    mgr->开局随机 = {"r1", "r2", "r3", "r4", "r5"};
    mgr->InitOutRole();
    EXPECT_THAT(Names(mgr->blues), ElementsAre("甲", "乙", "丙"));
    ASSERT_THAT(deck, SizeIs(3));
    // Equal pointers: the hero and the deck share one record.
    EXPECT_EQ(deck[0], mgr->blues[0]->data);
    EXPECT_THAT(waiting, IsEmpty());
    // Each on its own cell of the area, walking in.
    std::vector<Vector2Int> cells;
    for (const auto& h : mgr->blues) {
        cells.push_back(h->cell);
        EXPECT_EQ(h->controller->curState.Get(), h->controller->states[game::RoleState::GetIn].Get());
    }
    // std::unique finds neighbouring duplicates, so the cells are sorted first; getting end() back
    // means no two heroes share a cell.
    std::sort(cells.begin(), cells.end());
    EXPECT_EQ(std::unique(cells.begin(), cells.end()), cells.end());
}

TEST_F(SeedingTest, ACountBeyondTheIdsQueuesRandomOnesOnNeutralLand) {
    mgr->随机个数 = 5;
    mgr->开局随机 = {"r1", "r2", "r3"};
    mgr->InitOutRole();
    EXPECT_THAT(mgr->blues, SizeIs(3));
    ASSERT_THAT(waiting, SizeIs(2));
    // Five wanted less three ids leaves two waiting. They must come from the opening list, not
    // from r4 or r5, and an id may repeat.
    for (const auto& r : waiting) EXPECT_THAT((std::vector<std::string>{"r1", "r2", "r3"}), ::testing::Contains(r->id));
}

TEST_F(SeedingTest, WaitingRolesComeInOnFreeNeutralCellsOnce) {
    for (const char* id : {"r1", "r2"}) waiting.push_back(game::data::DataMgr::GetRoleData(id, -1));
    mgr->OutRolesIn();
    ASSERT_THAT(mgr->neutrals, SizeIs(2));
    for (const auto& h : mgr->neutrals) {
        EXPECT_NE(h->cell.y, 2) << "a neutral role never stands in the player's area";
        EXPECT_EQ(h->camp, Camp::Neutral);
    }
    EXPECT_NE(mgr->neutrals[0]->cell, mgr->neutrals[1]->cell);
    mgr->OutRolesIn();  // already standing: nobody new
    EXPECT_THAT(mgr->neutrals, SizeIs(2));
}

TEST_F(SeedingTest, WaitingRolesBeyondTheFreeNeutralCellsStayWaiting) {
    // Neutral land is a single cell.
    game::data::DataMgr::maps.insert_or_assign(5, std::vector<Vector2Int>{{0, 2}, {4, 4}});
    for (const char* id : {"r1", "r2"}) waiting.push_back(game::data::DataMgr::GetRoleData(id, -1));
    mgr->OutRolesIn();
    EXPECT_THAT(Names(mgr->neutrals), ElementsAre("甲"));
    // Cell (0, 2) also belongs to the player's area, which leaves (4, 4) for the first waiting
    // role.
    EXPECT_EQ(mgr->neutrals[0]->cell, (Vector2Int{4, 4}));
}

TEST_F(SeedingTest, StartRolesJoinTheDeckAfterOneSecond) {
    auto* adder = platform::GameObject::Create("AddStartRole")->AddComponent<game::AddStartRole>();
    // The blank entry adds no record, so three entries give two deck cards in list order.
    adder->roles = {"r4", "", "r5"};
    Frames(30);
    EXPECT_THAT(deck, IsEmpty());
    Frames(40);
    ASSERT_THAT(deck, SizeIs(2));
    EXPECT_EQ(deck[0]->id, "r4");
    EXPECT_EQ(deck[1]->id, "r5");
}

}  // namespace
