// Role states: walking in, moving with a detour, leaving, dying and being knocked out.
#include <gmock/gmock.h>

#include <cmath>

#include "platform/view/SpriteRenderer.h"
#include "platform/view/WorldText.h"
#include "roles/Wall.h"
#include "roles/states/Death.h"
#include "roles/states/GetIn.h"
#include "roles/states/GetOut.h"
#include "roles/states/Move.h"
#include "roles/states/StateFixture.h"

using game::Camp;
using game::CellView;
using game::Hero;
using game::Vector2Int;
namespace RoleState = game::RoleState;

namespace {

// Drives heroes through the states of their machine and checks where each state leaves them. A
// test hands the state its input first, SetTarget for GetIn or SetPos for Move, then calls
// NextState and runs frames until the hero is idle, placed or deleted. Death is reached through
// Hero::OnDead, and InitOut then adds a flight to it. Paths, positions and timers are read
// straight from the state objects, while the static OutTable and DetourPoint are checked without a
// hero.
class RoleStatesTest : public wktest::StateTest {
protected:
    static CellView* View(Camp camp, Vector2Int cell) { return game::RoleMgr::GetCellView(camp, cell); }
    static game::RoleStateController& Machine(Hero* h) { return *h->controller.Get(); }
    template <class T>
    static T* State(Hero* h) {
        return Machine(h).Get<T>();
    }
    // Enters a hero onto its cell and waits until it stands there idle.
    void EnterAndSettle(Hero* h) {
        State<game::GetIn>(h)->SetTarget(View(h->camp, h->cell));
        Machine(h).NextState(true, RoleState::GetIn);
        // ASSERT returns from this helper alone, so after a timeout the calling test still goes on
        // with its next line.
        ASSERT_GE(RunUntil([&] { return StateOf(h) == "Idle"; }), 0);
    }
};

// ---- knock-out ------------------------------------------------------------------------------------

struct OutRow {
    // Input of a row; count and speed are the bounces and flight speed expected for it.
    int damage;
    int count;
    float speed;
};

TEST_F(RoleStatesTest, KnockOutTableGivesBouncesAndSpeedByDamage) {
    // Bands start at 0, 1, 3, 9, 27, 81 and 243, and the rows sit on both sides of each start.
    // Every band after the one at 0 adds a bounce and 0.9 speed: damage 8 is still in the third
    // band with 3 bounces at 10.8, and 9 moves on to 4 at 11.7. A negative damage gets no bounce
    // but keeps the base speed of 9.
    const OutRow rows[] = {{-1, 0, 9.0f},  {0, 1, 9.0f},   {1, 2, 9.9f},    {2, 2, 9.9f},   {3, 3, 10.8f},
                           {8, 3, 10.8f},  {9, 4, 11.7f},  {26, 4, 11.7f},  {27, 5, 12.6f}, {80, 5, 12.6f},
                           {81, 6, 13.5f}, {242, 6, 13.5f}, {243, 7, 14.4f}, {5000, 7, 14.4f}};
    for (const OutRow& row : rows) {
        const auto [count, speed] = game::Death::OutTable(row.damage);
        EXPECT_EQ(count, row.count) << "damage " << row.damage;
        EXPECT_FLOAT_EQ(speed, row.speed) << "damage " << row.damage;
    }
}

TEST_F(RoleStatesTest, KnockOutAccumulatesDamageAndFliesAlongTheBlow) {
    Hero* h = Make("knight", Camp::Red, {7, 8});
    EnterAndSettle(h);
    // InitOut is called on a hero that is already in Death, so the state is entered first.
    h->OnDead(false);
    auto* death = State<game::Death>(h);
    ASSERT_EQ(StateOf(h), "Death");
    death->InitOut({1, 0, 0}, 5);
    EXPECT_EQ(death->outCount, 3);
    EXPECT_FLOAT_EQ(death->outSpeed, 10.8f);
    EXPECT_EQ(death->outDir, (platform::Vec3{1, 0, 0}));
    // It flies under the walls' banners, which are part of the board.
    ASSERT_NE(h->image.Get(), nullptr);
    EXPECT_LT(h->image->sortingOrder, game::Wall::BannerOrder);
    ASSERT_NE(h->nameText.Get(), nullptr);
    EXPECT_LT(h->nameText->sortingOrder, game::Wall::BannerOrder);  // its name with it
    // Damage adds up over the blows: 5 + 238 = 243, which just reaches the top band. 238 alone
    // would give 6 bounces, so 7 proves the sum is used.
    death->InitOut({0, 1, 0}, 238);
    EXPECT_EQ(death->outDamage, 243);
    EXPECT_EQ(death->outCount, 7);
    EXPECT_FLOAT_EQ(death->outSpeed, 14.4f);

    // The flight moves the hero and stops it at the edge of the area; it is deleted after 2 seconds.
    const float y0 = h->transform().position().y;
    Frames(30);
    ASSERT_TRUE(h != nullptr);
    const float y1 = h->transform().position().y;
    // The flight follows the later blow, which points up, and not the first one along x.
    EXPECT_GT(y1, y0);
    EXPECT_LT(y1, 10.0f);
    const platform::Ref<Hero> ref(h);
    Frames(100);
    EXPECT_FALSE(ref);
}

TEST_F(RoleStatesTest, KnockOutStaysWhenBouncesAreUsedUpOrTheDirectionIsNotANumber) {
    Hero* h = Make("knight", Camp::Red, {7, 8});
    EnterAndSettle(h);
    h->OnDead(false);
    auto* death = State<game::Death>(h);
    // outCountTimer holds the bounces already made; setting it by hand stands in for a flight that
    // has used them up.
    death->outCountTimer = 3;
    death->InitOut({1, 0, 0}, 5);  // 3 bounces allowed, 3 made
    EXPECT_EQ(death->outDir, (platform::Vec3{}));
    death->outCountTimer = 0;
    death->InitOut({NAN, 0, 0}, 1);
    EXPECT_EQ(death->outDir, (platform::Vec3{}));
    // An earlier refusal does not block a later blow, and a damage of 0 still sets a direction
    // because its band allows one bounce.
    death->InitOut({0, -1, 0}, 0);
    EXPECT_EQ(death->outDir, (platform::Vec3{0, -1, 0}));
}

TEST_F(RoleStatesTest, ABuildingIsNeverKnockedOut) {
    Hero* h = Make("tower", Camp::Red, {7, 8}, "building");
    EnterAndSettle(h);
    h->OnDead(false);
    auto* death = State<game::Death>(h);
    death->InitOut({1, 0, 0}, 100);
    // The blow is dropped whole: not even its damage is added up, although 100 would allow six
    // bounces for a soldier.
    EXPECT_EQ(death->outDamage, 0);
    EXPECT_EQ(death->outDir, (platform::Vec3{}));
}

// ---- moving ----------------------------------------------------------------------------------------

TEST_F(RoleStatesTest, DetourPointSwingsAwayOnShortMovesAndCutsTowardOnLongOnes) {
    // The target is one cell to the right, and the point lies one cell back and two to the side:
    // (5 - 1, 5 + 2) = (4, 7). The next case does the same for a target one cell below, giving (7,
    // 6).
    EXPECT_EQ(game::Move::DetourPoint({5, 5}, {6, 5}, 8), (Vector2Int{4, 7}));
    EXPECT_EQ(game::Move::DetourPoint({5, 5}, {5, 4}, 8), (Vector2Int{7, 6}));
    // Long moves: the point lies toward the target; near the edges it is kept inside.
    EXPECT_EQ(game::Move::DetourPoint({3, 3}, {11, 9}, 8), (Vector2Int{5, 4}));
    // Starting from the corner cells (3, 3) and (11, 9), the result is the start itself.
    EXPECT_EQ(game::Move::DetourPoint({3, 3}, {4, 5}, 8), (Vector2Int{3, 3}));
    EXPECT_EQ(game::Move::DetourPoint({11, 9}, {10, 9}, 8), (Vector2Int{11, 9}));
}

TEST_F(RoleStatesTest, AMoveOfOneCellTakesEightStepsAndFirstSwingsAway) {
    Hero* h = Make("knight", Camp::Blue, {5, 5});
    EnterAndSettle(h);
    auto* move = State<game::Move>(h);
    // SetPos takes the destination first and the start second.
    move->SetPos(View(Camp::Blue, {6, 5}), View(Camp::Blue, {5, 5}));
    h->cell = {6, 5};
    Machine(h).NextState(true, RoleState::Move);
    Frames(2);  // begun: the start view has been taken out of the path
    ASSERT_EQ(move->list.size(), 7u);
    const Vector2Int first = move->list.front()->point;
    // Both cells are neighbours of the start in the direction of (4, 7), the detour point of this
    // move, so either is a valid first step.
    EXPECT_TRUE(first == (Vector2Int{4, 5}) || first == (Vector2Int{5, 6})) << first.x << "," << first.y;
    EXPECT_EQ(move->list.back()->point, (Vector2Int{6, 5}));
    ASSERT_GE(RunUntil([&] { return StateOf(h) == "Idle"; }), 0);
    Frames(2);  // Idle has begun
    EXPECT_EQ(h->transform().position(), View(Camp::Blue, {6, 5})->transform().position());
}

TEST_F(RoleStatesTest, WithMoveModeOnHeroesArePlacedAtOnceAndIdleAfterTheClip) {
    // Set before the hero enters, since GetIn and Move both place it directly when this mode is
    // on.
    settings->moveMode = true;
    Hero* h = Make("knight", Camp::Blue, {7, 6});
    State<game::GetIn>(h)->SetTarget(View(Camp::Blue, {7, 6}));
    Machine(h).NextState(true, RoleState::GetIn);
    Frames(2);
    EXPECT_EQ(h->transform().position(), View(Camp::Blue, {7, 6})->transform().position());
    // Being placed does not end the state: the hero stays in GetIn until its clip has played.
    EXPECT_EQ(StateOf(h), "GetIn");
    Frames(30);  // the appearing clip (0.4 s) has played
    EXPECT_EQ(StateOf(h), "Idle");

    State<game::Move>(h)->SetPos(View(Camp::Blue, {3, 3}), View(Camp::Blue, {7, 6}));
    Machine(h).NextState(true, RoleState::Move);
    Frames(2);
    // Placed at once (the running clip only bobs it a little).
    EXPECT_LT(platform::Vec3::Distance(h->transform().position(), View(Camp::Blue, {3, 3})->transform().position()),
              0.1f);
    // No path is built in this mode, so there is nothing left to walk.
    EXPECT_TRUE(State<game::Move>(h)->list.empty());
}

// ---- entering -------------------------------------------------------------------------------------------

TEST_F(RoleStatesTest, EntryPathsKeepBlueHeroesAtOrBelowRowNineAndRedHeroesAboveRowThree) {
    struct Case {
        Camp camp;
        Vector2Int target;
    };
    // The row 9 targets for Blue and the row 4 targets for Red lie on the last row that side may
    // use, where a detour would most easily step over the limit.
    const Case cases[] = {{Camp::Blue, {12, 9}}, {Camp::Blue, {1, 9}}, {Camp::Blue, {7, 3}},
                          {Camp::Red, {12, 4}},  {Camp::Red, {1, 4}},  {Camp::Red, {7, 9}}};
    int n = 0;
    for (const Case& c : cases) {
        for (int seed = 0; seed < 5; ++seed) {
            // Reseeding makes each path repeatable; five seeds for every target try different
            // random choices.
            game::GameRandom::Init(seed);
            Hero* h = Make("walker" + std::to_string(n++), c.camp, c.target);
            State<game::GetIn>(h)->SetTarget(View(c.camp, c.target));
            Machine(h).NextState(true, RoleState::GetIn);
            Frames(2);
            for (const auto& view : State<game::GetIn>(h)->list) {
                ASSERT_TRUE(view);
                if (c.camp == Camp::Blue) {
                    EXPECT_LE(view->point.y, 9);
                } else {
                    EXPECT_GT(view->point.y, 3);
                }
            }
            // Taken off the board before the next hero is made, so that the walkers do not meet.
            h->Delete();
        }
    }
    // Covers all thirty entries at once: the log history is cleared in SetUp, so a single failed
    // path search would be found here.
    EXPECT_FALSE(platform::Log::Contains("无路可走"));
}

TEST_F(RoleStatesTest, AnEntryWithNoWayStillEndsAtItsCellAndIdle) {
    // Row 11 lies above the highest row a player's hero may step onto.
    Hero* h = Make("lost", Camp::Blue, {4, 11});
    State<game::GetIn>(h)->SetTarget(View(Camp::Blue, {4, 11}));
    Machine(h).NextState(true, RoleState::GetIn);
    ASSERT_GE(RunUntil([&] { return StateOf(h) == "Idle"; }), 0);
    // The failed search is logged, but the hero is still put on its target cell instead of being
    // left at the entry point.
    EXPECT_TRUE(platform::Log::Contains("无路可走"));
    Frames(2);  // Idle has begun
    EXPECT_EQ(h->transform().position(), View(Camp::Blue, {4, 11})->transform().position());
    // The manager must count this hero as settled too, not as one still on its way in.
    EXPECT_TRUE(mgr->IsRolesAllIdle());
}

TEST_F(RoleStatesTest, AnEntryWithoutTargetGoesIdle) {
    Hero* h = Make("blind", Camp::Blue, {7, 6});
    // SetTarget is left out on purpose; GetIn logs a message and hands over to Idle within two
    // frames.
    Machine(h).NextState(true, RoleState::GetIn);
    Frames(2);
    EXPECT_TRUE(platform::Log::Contains("aaa"));
    EXPECT_EQ(StateOf(h), "Idle");
}

// ---- leaving ---------------------------------------------------------------------------------------------

TEST_F(RoleStatesTest, ALeavingHeroFreesItsCellAtOnceAndIsDeletedAtTheExit) {
    Hero* h = Make("leaver", Camp::Blue, {7, 6});
    EnterAndSettle(h);
    Machine(h).NextState(true, RoleState::GetOut);
    Frames(2);
    // The cell is reset while the hero is still walking, and GetOut keeps the old one in start.
    EXPECT_EQ(h->cell, (Vector2Int{0, 0}));
    EXPECT_EQ(State<game::GetOut>(h)->start, (Vector2Int{7, 6}));
    const platform::Ref<Hero> ref(h);
    ASSERT_GE(RunUntil([&] { return !ref; }), 0);
    // Deletion also takes the hero off the manager's list, so no dead entry remains there.
    EXPECT_TRUE(mgr->blues.empty());
}

TEST_F(RoleStatesTest, AHeroKilledWhileLeavingDiesInsteadOfBeingRemoved) {
    settings->moveMode = true;
    Hero* h = Make("leaver", Camp::Blue, {7, 6});
    EnterAndSettle(h);
    Machine(h).NextState(true, RoleState::GetOut);
    Frames(6);  // the removal is due after the leaving clip (0.6 s)
    h->OnDead(false);
    EXPECT_EQ(StateOf(h), "Death");
    const platform::Ref<Hero> ref(h);
    // With the 6 frames above this makes 42 since leaving began. The hero still exists, so
    // entering Death has called off the removal scheduled by GetOut.
    Frames(36);  // past the cancelled removal, before the dying clip has ended
    ASSERT_TRUE(ref);
    EXPECT_EQ(StateOf(h), "Death");
    // Death now owns the removal and deletes the hero once its own clip is done.
    ASSERT_GE(RunUntil([&] { return !ref; }), 0);
}

}  // namespace
