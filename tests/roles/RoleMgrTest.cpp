// The role manager: board order, ranged queries, waits and the tick.
#include <gmock/gmock.h>

#include "roles/RoleFixture.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "skills/framework/SkillRegistry.h"

using game::Camp;
using game::Vector2Int;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class RoleMgrTest : public wktest::RoleTest {};

TEST_F(RoleMgrTest, BoardOrderIsHighestRowFirstThenLeftToRight) {
    // Heroes are added out of board order, so the expected result can only come from sorting: row
    // 4 first with x 1 before 4, then row 2 with x 0 before 3, then row 0.
    Bare("low-left", Camp::Blue, {0, 0});
    Bare("top-right", Camp::Blue, {4, 4});
    Bare("mid-right", Camp::Blue, {3, 2});
    Bare("top-left", Camp::Blue, {1, 4});
    Bare("mid-left", Camp::Blue, {0, 2});
    EXPECT_THAT(Names(mgr->GetHeroesBySort()),
                ElementsAre("top-left", "top-right", "mid-left", "mid-right", "low-left"));
}

TEST_F(RoleMgrTest, HeroesSharingACellKeepListOrderAndOffBoardHeroesAreLeftOut) {
    Bare("first", Camp::Red, {2, 2});
    // Column 7 does not exist on the 5 x 5 board, and neither does (-1, -1). Both heroes stay in
    // the red list but have no place in a board order.
    Bare("outside", Camp::Red, {7, 2});
    Bare("second", Camp::Red, {2, 2});
    Bare("none", Camp::Red, Vector2Int{-1, -1});
    EXPECT_THAT(Names(mgr->GetEnemiesBySort()), ElementsAre("first", "second"));
}

TEST_F(RoleMgrTest, SortByNeutralCampListsThePlayersHeroes) {
    Bare("blue", Camp::Blue, {1, 1});
    Bare("neutral", Camp::Neutral, {0, 0});
    Bare("red", Camp::Red, {2, 2});
    // There is no separate order for neutrals: asking for them gives the player's heroes, and the
    // neutral one is not among them.
    EXPECT_THAT(Names(mgr->GetRolesBySort(Camp::Neutral)), ElementsAre("blue"));
    EXPECT_THAT(Names(mgr->GetRolesBySort(Camp::Red)), ElementsAre("red"));
}

TEST_F(RoleMgrTest, EnemiesInRangeComeNearestOffsetFirstHeroesInCreationOrder) {
    // Offsets of range 1 list (0, 1) before (1, 1): the enemy straight above is "nearer".
    game::Hero* shooter = Bare("shooter", Camp::Red, {2, 2});
    Bare("diagonal", Camp::Red, {3, 3});
    Bare("above", Camp::Red, {2, 3});
    Bare("far", Camp::Red, {4, 4});
    // The enemy search goes offset by offset, so "above" at (0, 1) precedes "diagonal" at (1, 1)
    // although it was created later. The hero at offset (2, 2) is out of range.
    EXPECT_THAT(Names(mgr->GetEnemiesByRange(shooter, 1)), ElementsAre("above", "diagonal"));
    EXPECT_THAT(Names(mgr->GetRolesByRange(shooter, 1)), ElementsAre("above", "diagonal"));

    game::Hero* archer = Bare("archer", Camp::Blue, {2, 2});
    Bare("b-diagonal", Camp::Blue, {3, 3});
    Bare("b-above", Camp::Blue, {2, 3});
    // The same layout in the other camp comes out the other way round: the hero search walks the
    // list, so creation order wins. The reds on the same cells do not appear.
    EXPECT_THAT(Names(mgr->GetHeroesByRange(archer, 1)), ElementsAre("b-diagonal", "b-above"));
}

TEST_F(RoleMgrTest, RangeZeroIncludesTheAskerAndMinusOneIsEveryoneElse) {
    game::Hero* a = Bare("a", Camp::Blue, {2, 2});
    Bare("b", Camp::Blue, {0, 0});
    // Range 0 has the single offset (0, 0), the asker's own cell, so the asker finds itself. Range
    // -1 uses no distance and leaves the asker out.
    EXPECT_THAT(Names(mgr->GetHeroesByRange(a, 0)), ElementsAre("a"));
    EXPECT_THAT(Names(mgr->GetHeroesByRange(a, -1)), ElementsAre("b"));
    game::Hero* r = Bare("r", Camp::Red, {1, 1});
    Bare("r2", Camp::Red, {3, 3});
    EXPECT_THAT(Names(mgr->GetEnemiesByRange(r, -1)), ElementsAre("r2"));
}

TEST_F(RoleMgrTest, RangeBelowMinusOneIsLoggedAndEmpty) {
    game::Hero* a = Bare("a", Camp::Blue, {2, 2});
    Bare("b", Camp::Blue, {2, 3});
    // A hero stands on the next cell, so the empty answer is due to the bad range and not to an
    // empty board. The log history is cleared in SetUp, so the message must come from this call.
    EXPECT_THAT(mgr->GetHeroesByRange(a, -2), IsEmpty());
    EXPECT_TRUE(platform::Log::Contains("<color=red>range missing</color>"));
}

TEST_F(RoleMgrTest, RangesAboveEightUseTheOffsetsOfEight) {
    game::Hero* a = Bare("a", Camp::Blue, {0, 0});
    Bare("corner", Camp::Blue, {4, 4});
    // No offsets are stored under 12. Those of 8 run from -4 to 4 in both directions, so corner to
    // corner, (4, 4), is just covered.
    EXPECT_THAT(Names(mgr->GetHeroesByRange(a, 12)), ElementsAre("corner"));
    EXPECT_THAT(mgr->GetHeroesByRange(a, 1), IsEmpty());
}

TEST_F(RoleMgrTest, CampListsAndRemovalAreIdempotent) {
    game::Hero* a = Bare("a", Camp::Blue, {0, 0});
    Bare("n", Camp::Neutral, {1, 0});
    // Compares addresses: a role without a camp shares the neutral list itself, not a copy of it.
    EXPECT_EQ(&mgr->GetRoles(Camp::None), &mgr->neutrals);
    EXPECT_EQ(mgr->roles.size(), 2u);
    mgr->RemoveRole(a, Camp::Blue);
    // Removing a role that is no longer listed must do nothing, and above all must not take "n"
    // out in its place.
    mgr->RemoveRole(a, Camp::Blue);
    EXPECT_THAT(mgr->blues, IsEmpty());
    EXPECT_THAT(Names(mgr->roles), ElementsAre("n"));
}

TEST_F(RoleMgrTest, EnemiesAllDeadBeforeAnyEnemyAndAfterTheLastDies) {
    // With no enemy listed the answer is already true, so a caller that waits for victory must
    // know that enemies have appeared. Afterwards the isDead flag decides; a dead enemy may still
    // be in the list.
    EXPECT_TRUE(mgr->IsEnemiesAllDead());
    game::Hero* r = Bare("r", Camp::Red, {0, 0});
    EXPECT_FALSE(mgr->IsEnemiesAllDead());
    r->isDead = true;
    EXPECT_TRUE(mgr->IsEnemiesAllDead());
}

TEST_F(RoleMgrTest, SkillWaitIncludesBothWallsIdleWaitIgnoresThem) {
    auto* wallObject = platform::GameObject::Create("wall");
    auto* wall = wallObject->AddComponent<game::Wall>();
    auto* skills = wallObject->AddComponent<game::skill::SkillController>();
    // Wall and skill controller point at each other, and both links are set by hand because no
    // template builds this wall.
    skills->role = wall;
    wall->skill = skills;
    mgr->wall = wall;
    Frames(2);
    EXPECT_TRUE(mgr->IsRolesAllDealSkill());
    EXPECT_TRUE(mgr->IsRolesAllIdle());  // no heroes; the wall does not count

    // A queued display on the wall holds up the skill wait.
    auto* queued = platform::GameObject::Create("queued", &wallObject->transform())
                       ->AddComponent<game::skill::BaseSkill>();
    wall->skill->doList.emplace_back(queued);
    // One entry left in the queue is enough to keep the wait going, and emptying it ends the wait
    // at once, without a frame in between.
    EXPECT_FALSE(mgr->IsRolesAllDealSkill());
    wall->skill->doList.clear();
    EXPECT_TRUE(mgr->IsRolesAllDealSkill());
}

TEST_F(RoleMgrTest, IdleWaitNeedsEveryLiveHeroInItsIdleState) {
    game::Hero* hero = game::Hero::Create(Record("knight"), Camp::Blue, {2, 2});
    ASSERT_NE(hero, nullptr);
    Frames(2);
    EXPECT_TRUE(mgr->IsRolesAllIdle());
    // Forces the state change. A single hero outside Idle is enough to hold up the wait, and its
    // return to Idle ends it.
    hero->controller->NextState(true, game::RoleState::GetIn);
    EXPECT_FALSE(mgr->IsRolesAllIdle());
    hero->controller->NextState(true, game::RoleState::Idle);
    EXPECT_TRUE(mgr->IsRolesAllIdle());
}

// A hero whose tick appends another hero: the newcomer is ticked in the same pass.
class Spawner : public game::Hero {
public:
    int ticks = 0;
    std::function<void()> onTick;
    bool Loop(float t) override {
        ++ticks;
        if (onTick) {
            // The callback is moved out and the member cleared before the call, so it runs on the
            // first tick only, and the function stays alive while it runs even if the member is
            // set again.
            auto fn = std::move(onTick);
            onTick = nullptr;
            fn();
        }
        return Hero::Loop(t);
    }
};

TEST_F(RoleMgrTest, TickReachesHeroesAddedDuringThePass) {
    auto* a = platform::GameObject::Create("a")->AddComponent<Spawner>();
    mgr->AddRole(a, Camp::Blue);
    Spawner* b = nullptr;
    a->onTick = [&] {
        b = platform::GameObject::Create("b")->AddComponent<Spawner>();
        // Adds to the roles while the manager is walking them. The pass has to cope with a list
        // that grows under it; here both heroes end with exactly one tick.
        mgr->AddRole(b, Camp::Red);
    };
    mgr->Loop(0.016f);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->ticks, 1);
}

TEST_F(RoleMgrTest, AttackEndClearsBuffsOfDeadHeroesToo) {
    game::Hero* dead = Bare("dead", Camp::Blue, {0, 0});
    dead->isDead = true;
    dead->data->attack = -5;
    dead->data->attackBuff = 3;
    dead->data->coinBuff = 2;
    struct Scene final : platform::Living, game::IRoleScene {
        int shown = 0;
        void ShowTotalAttack() override { ++shown; }
    } scene;
    game::RoleLinks::scene.Bind(scene);
    const int& shown = scene.shown;
    mgr->AttackEnd();
    // The buff of 3 repairs part of the damage before it goes: -5 + 3 = -2, the rule of ClearBuff.
    // Skipping the dead would leave their records with stale bonuses.
    EXPECT_EQ(dead->data->attack, -2);
    EXPECT_EQ(dead->data->attackBuff, 0);
    EXPECT_EQ(dead->data->coinBuff, 0);
    EXPECT_EQ(shown, 1);
}

TEST_F(RoleMgrTest, ProduceEndEndsTheCoinBuffOfLiveHeroes) {
    game::Hero* a = Bare("a", Camp::Blue, {0, 0});
    a->data->coinBuff = 4;
    a->data->attackBuff = 2;
    // Only the coin bonus ends with production; the attack bonus has to last, since AttackEnd is
    // what clears it.
    mgr->ProduceEnd();
    EXPECT_EQ(a->data->coinBuff, 0);
    EXPECT_EQ(a->data->attackBuff, 2);
}

TEST_F(RoleMgrTest, ClearRolesSendsEveryHeroOfTheCampOff) {
    game::Hero* r1 = game::Hero::Create(Record("r1"), Camp::Red, {1, 1});
    game::Hero* r2 = game::Hero::Create(Record("r2"), Camp::Red, {2, 1});
    game::Hero* b = game::Hero::Create(Record("b"), Camp::Blue, {2, 2});
    mgr->ClearRoles(Camp::Red);
    // The states are read without stepping a frame, so ClearRoles must switch them itself. The
    // blue hero stays idle until it is removed on its own below.
    for (game::Hero* h : {r1, r2})
        EXPECT_EQ(h->controller->curState.Get(), h->controller->states[game::RoleState::GetOut].Get());
    EXPECT_EQ(b->controller->curState.Get(), b->controller->states[game::RoleState::Idle].Get());
    // The hero is found by the address of its record, so a copy with equal values would not do.
    mgr->RemoveHero(b->data.get());
    EXPECT_EQ(b->controller->curState.Get(), b->controller->states[game::RoleState::GetOut].Get());
}

}  // namespace

namespace game::skill {
// Writes down every newcomer it is offered, with the name of the role it sits on.
class 测试附加 : public BaseSkill, public IExtraSkill {
    WK_SKILL(测试附加)

public:
    // Shared by all instances of the class, since the skills are created by name and a test cannot
    // hand them anything. While it is null nothing is written.
    static inline std::vector<std::string>* journal = nullptr;
    void DealExtraSkill(Hero* hero) override {
        if (journal) journal->push_back(role->gameObject().name + "<-" + hero->gameObject().name);
    }
    void ExtraSkill() override {
        if (journal) journal->push_back(role->gameObject().name + " extra");
    }
};
WK_REGISTER_SKILL(测试附加);
}  // namespace game::skill

namespace {

TEST_F(RoleMgrTest, NewcomersAreOfferedToTheirSideWallFirstThenTheirCampMates) {
    std::vector<std::string> journal;
    game::skill::测试附加::journal = &journal;
    auto granter = game::skill::SkillController::MakeRecord("测试附加", game::skill::ESkillTrigger::All);
    auto makeWall = [&](const char* name) {
        auto* object = platform::GameObject::Create(name);
        auto* w = object->AddComponent<game::Wall>();
        auto* s = object->AddComponent<game::skill::SkillController>();
        // The role link is set before Create, because the skill made there writes its role's name
        // into the journal.
        s->role = w;
        w->skill = s;
        s->Create(granter);
        return w;
    };
    mgr->wall = makeWall("wall");
    mgr->boss = makeWall("boss");
    game::Hero* first = game::Hero::Create(Record("first"), Camp::Blue, {1, 2});
    // The first hero gets the same skill, which makes it a camp mate that can answer newcomers.
    first->skill->Create(granter);
    // Drops what was written while the first hero arrived, so that the next check sees only the
    // second one.
    journal.clear();
    game::Hero::Create(Record("second"), Camp::Blue, {2, 2});
    EXPECT_THAT(journal, ElementsAre("wall<-second", "first<-second"));
    journal.clear();
    game::Hero::Create(Record("orc"), Camp::Red, {0, 4});
    game::Hero::Create(Record("ghost"), Camp::Neutral, {4, 4});
    // Newcomers of the red and the neutral camp are both offered to the boss wall. The blue hero
    // with the skill stays silent for them.
    EXPECT_THAT(journal, ElementsAre("boss<-orc", "boss<-ghost"));
    journal.clear();
    mgr->ExtraSkill();
    // The first hero carries the skill too, yet only the two walls answer here, the player's
    // before the boss.
    EXPECT_THAT(journal, ElementsAre("wall extra", "boss extra"));
    // The journal is a local of this test, so the shared pointer has to be cleared before it goes
    // out of scope.
    game::skill::测试附加::journal = nullptr;
}

}  // namespace
