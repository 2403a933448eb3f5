// Granting skills: who receives the skill of each granter, once, and that the grants are gone after the
// battle or with the granter; 附加先攻 and 附加周围 within range; 血脉升级's tag.
#include <gtest/gtest.h>

#include "ShapeFixture.h"
#include "skills/grant/ExtraSkill.h"
#include "skills/grant/NearbyGrant.h"

using game::Camp;
using game::Hero;
using game::Vector2Int;

namespace wktest {
namespace {


// Builds roles whose name, tags, cell and side are chosen by the test, so that who receives a
// grant depends on nothing from the shipped tables.
class GrantTest : public ShapeTest {
protected:
    // A player's role with a name and tags on `cell`.
    Hero* Role(const std::string& name, std::vector<std::string> tags, Vector2Int cell = {7, 5},
               Camp camp = Camp::Blue) {
        Hero* hero = MakeRole(camp, cell);
        // The id and the displayed name get the same text, so a granter finds the role by either
        // one.
        hero->data->id = name;
        hero->data->string_name = name;
        // Starts from an empty tag map; the tags then get the keys "1", "2" and so on, so {"wolf",
        // "alpha"} becomes 1 = wolf and 2 = alpha.
        hero->data->map_tag.emplace();
        for (size_t i = 0; i < tags.size(); ++i) hero->data->map_tag->insert_or_assign(std::to_string(i + 1), tags[i]);
        return hero;
    }
};

struct Member {
    const char* name;
    std::vector<std::string> tags;
    Vector2Int cell;
    // True means exactly one copy after two grant passes, false means none.
    bool receives;
};

struct GrantCase {
    const char* type;
    // The order differs by type: 附加技能 takes the gift first and then the name, while 警戒 takes the
    // name that must be present, then the gift, then the tag.
    std::vector<std::string> params;
    std::vector<Member> roles;
};

class WallGrants : public GrantTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(WallGrants, TheMovePhaseGrantsOnceAndTheBattleEndTakesBack) {
    const GrantCase& c = GetParam();
    game::Wall* wall = MakeWall(Camp::Blue);
    std::vector<Hero*> heroes;
    for (const Member& m : c.roles) heroes.push_back(Role(m.name, m.tags, m.cell));
    // Its name, its tags and its corner cell would satisfy the conditions used in the cases, so
    // only its side can exclude it.
    Hero* enemy = Role("勇者", {"soldier", "beast", "wolf"}, {6, 5}, Camp::Red);
    ASSERT_NE(Give(wall, c.type, c.params), nullptr);
    mgr->ExtraSkill();
    // The second pass must add nothing: a granter remembers whom it has already served.
    mgr->ExtraSkill();
    for (size_t i = 0; i < heroes.size(); ++i) EXPECT_EQ(Count(heroes[i], "gift"), c.roles[i].receives ? 1 : 0) << c.type << " " << i;
    EXPECT_EQ(Count(enemy, "gift"), 0) << "the other side gets nothing";
    mgr->BattleEnd();
    // The counts are read a frame after the battle ends, so that the removal of the granted copies
    // has finished.
    Frames(1);
    for (Hero* h : heroes) EXPECT_EQ(Count(h, "gift"), 0);
}

// With two tags listed a role needs both, so the sheep with only "beast" drops out once "wolf" is
// added. On this board (6, 5) and (8, 6) are corners. 警戒 gives nothing while its side has no 勇者,
// even though the enemy has one; once he is there, the soldiers receive and he does not.
INSTANTIATE_TEST_SUITE_P(
    Skills, WallGrants,
    ::testing::Values(
        GrantCase{"附加技能", {"gift", "勇者"}, {{"勇者", {"hero"}, {7, 5}, true}, {"农夫", {"worker"}, {8, 5}, false}}},
        GrantCase{"附加技能0", {"gift"}, {{"勇者", {"hero"}, {7, 5}, true}, {"农夫", {}, {8, 5}, true}}},
        GrantCase{"附加技能2", {"gift", "beast"},
                  {{"野狼", {"beast", "wolf"}, {7, 5}, true}, {"绵羊", {"beast"}, {8, 5}, true}, {"农夫", {"worker"}, {6, 5}, false}}},
        GrantCase{"附加技能2", {"gift", "beast", "wolf"},
                  {{"野狼", {"beast", "wolf"}, {7, 5}, true}, {"绵羊", {"beast"}, {8, 5}, false}}},
        GrantCase{"附加技能角落", {"gift"},
                  {{"a", {}, {6, 5}, true}, {"b", {}, {8, 6}, true}, {"c", {}, {7, 5}, false}, {"d", {}, {5, 5}, false}}},
        GrantCase{"警戒", {"勇者", "gift", "soldier"}, {{"枪兵", {"soldier"}, {7, 5}, false}, {"弓手", {"soldier"}, {8, 5}, false}}},
        GrantCase{"警戒", {"勇者", "gift", "soldier"},
                  {{"勇者", {"hero"}, {6, 5}, false}, {"枪兵", {"soldier"}, {7, 5}, true}, {"农夫", {"worker"}, {8, 5}, false}}}));

TEST_F(GrantTest, CornersFollowTheBoardAsItGrows) {
    game::Wall* wall = MakeWall(Camp::Blue);
    Hero* hero = Role("a", {}, {6, 5});
    Give(wall, "附加技能角落", {"gift"});
    mgr->ExtraSkill();
    EXPECT_EQ(Count(hero, "gift"), 1);
    // The first grant has to be gone before the board grows, or its copy would still be counted in
    // the next check.
    mgr->BattleEnd();
    Frames(1);
    run.SetLevel(Camp::Blue, 2);
    mgr->ExtraSkill();
    EXPECT_EQ(Count(hero, "gift"), 0) << "(6, 5) is no corner of the level-2 board";
    // The role is moved by hand onto a corner of the larger board, which shows that corners are
    // worked out anew at each pass.
    hero->cell = {5, 6};
    mgr->ExtraSkill();
    EXPECT_EQ(Count(hero, "gift"), 1);
}

TEST_F(GrantTest, NewcomersReceiveOnceAndTwoGrantersEachGive) {
    game::Wall* wall = MakeWall(Camp::Blue);
    Hero* owner = Role("农夫", {"worker"});
    auto* all = Give<game::skill::附加技能0>(wall, "附加技能0", {"gift"});
    // The same type and gift as on the wall, but a separate skill with its own record of who was
    // served.
    Give(owner, "附加技能0", {"gift"});
    Hero* newcomer = Role("枪兵", {"soldier"}, {8, 5});
    mgr->DealExtraSkill(newcomer, Camp::Blue);
    // Two granters and two calls still give 2 copies, not 4, because each granter serves a role
    // once.
    mgr->DealExtraSkill(newcomer, Camp::Blue);
    EXPECT_EQ(Count(newcomer, "gift"), 2) << "one from each granter";
    EXPECT_TRUE(all->Has(newcomer));
    // Only the wall's copy goes, 2 - 1 = 1; grants belong to the skill that gave them, not to the
    // gift's name.
    all->Delete();
    Frames(1);
    EXPECT_EQ(Count(newcomer, "gift"), 1) << "the deleted granter's grant went with it";
}

TEST_F(GrantTest, VigilanceShowsTheGrantedSkillsName) {
    game::Wall* wall = MakeWall(Camp::Blue);
    Role("勇者", {"hero"}, {6, 5});
    Hero* guard = Role("枪兵", {"soldier"});
    Give(wall, "警戒", {"勇者", "gift", "soldier"});
    // Drops tips left from the setup, so that the single tip counted below comes from the grant.
    tips.clear();
    mgr->ExtraSkill();
    ASSERT_EQ(Count(guard, "gift"), 1);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].text, "gift");
}

TEST_F(GrantTest, GrantFirstStrikeOnlyWithinRange) {
    Hero* captain = Role("队长", {"soldier"}, {7, 5});
    Hero* near = Role("枪兵", {"soldier"}, {7, 6});
    // Has the right tag but stands out of range, while the farmer is in range without the tag;
    // each of them fails one condition only.
    Hero* far = Role("弓手", {"soldier"}, {9, 6});
    Hero* farmer = Role("农夫", {"worker"}, {8, 5});
    ASSERT_NE(Give(captain, "附加先攻", {"", "soldier", "strike"}, 1), nullptr);
    captain->skill->BarrierStart();
    EXPECT_EQ(Count(near, "先攻"), 1);
    EXPECT_EQ(Count(far, "先攻"), 0);
    EXPECT_EQ(Count(farmer, "先攻"), 0);
    // Stands two cells from the captain, so the pass for newcomers has to apply the range of 1 as
    // well.
    Hero* late = Role("骑士", {"soldier"}, {9, 5});
    mgr->DealExtraSkill(late, Camp::Blue);
    EXPECT_EQ(Count(late, "先攻"), 0) << "not at creation either";
    captain->skill->BattleEnd();
    Frames(1);
    EXPECT_EQ(Count(near, "先攻"), 0);
}

TEST_F(GrantTest, GrantToSurroundingsReachesLateComersAnywhere) {
    Hero* owner = Role("德鲁伊", {"forest"}, {7, 5});
    Hero* near = Role("猎人", {"forest"}, {8, 5});
    Hero* far = Role("游侠", {"forest"}, {5, 6});
    auto* granter = Give<game::skill::附加周围>(owner, "附加周围", {"gift"}, 1);
    ASSERT_NE(granter, nullptr);
    // At the end of the move phase the range of 1 does apply: (8, 5) receives and (5, 6) does not.
    owner->skill->BarrierStart();
    EXPECT_EQ(Count(near, "gift"), 1);
    EXPECT_EQ(Count(far, "gift"), 0);
    Hero* late = Role("树人", {"forest"}, {9, 6});
    // The pass for newcomers ignores the range, so a role at (9, 6) receives although it stands
    // beyond it.
    mgr->DealExtraSkill(late, Camp::Blue);
    EXPECT_EQ(Count(late, "gift"), 1);
    // The far role has no gift yet and would get one through this pass whatever its distance, so a
    // count of 0 can only come from the owner's death.
    owner->isDead = true;
    mgr->DealExtraSkill(far, Camp::Blue);
    EXPECT_EQ(Count(far, "gift"), 0) << "a dead owner grants nothing";
}

struct BloodCase {
    const char* id;
    std::vector<std::string> tags;
    bool given;  // whether the bloodline adds its tag
};

class Bloodline : public GrantTest, public ::testing::WithParamInterface<BloodCase> {};

TEST_P(Bloodline, GivesItsTagToTheRolesOfTheRequiredTagButTheLeftOut) {
    const BloodCase& c = GetParam();
    game::Wall* wall = MakeWall(Camp::Blue);
    Hero* hero = Role(c.id, c.tags);
    // The parameters are the tag to add, the tag a role must have, and the id that is left out.
    ASSERT_NE(Give(wall, "血脉升级", {"alpha", "wolf", "r_8_4_1"}), nullptr);
    mgr->ExtraSkill();
    // The new tag is stored under the skill's own name, so it can't overwrite one of the numbered
    // tags.
    const std::string* given = hero->data->map_tag->Get("血脉升级");
    EXPECT_EQ(given != nullptr, c.given) << c.id;
    if (given) {
        EXPECT_EQ(*given, "alpha");
        EXPECT_TRUE(hero->HasTag("alpha"));
    }
}

// Three different reasons lead to no tag: r_8_4_1 is the id left out, r_8_1_1 lacks "wolf", and
// r_8_3_1 already has "alpha", so no second entry is added.
INSTANTIATE_TEST_SUITE_P(Skills, Bloodline,
                         ::testing::Values(BloodCase{"r_8_2_1", {"beast", "wolf"}, true},
                                           BloodCase{"r_8_4_1", {"beast", "wolf"}, false},
                                           BloodCase{"r_8_1_1", {"beast"}, false},
                                           BloodCase{"r_8_3_1", {"wolf", "alpha"}, false}));

}  // namespace
}  // namespace wktest
