// Range with the wall's range artifacts, gains with 增益, the chance draw with
// 预言, default targets and the role record of a transformation.
#include <gmock/gmock.h>

#include <set>

#include "SkillFixture.h"
#include "data/TableDir.h"
#include "skills/framework/Gain.h"
#include "skills/framework/Prophecy.h"
#include "skills/framework/Range.h"

using game::Camp;
using game::TipType;
using game::skill::ESkillTrigger;
using game::skill::Probe;

namespace {

using wktest::SkillTest;

// ---- range ----------------------------------------------------------------------------

struct Artifact {
    // What the artifact adds to the range of a skill whose role it covers.
    int value;
    bool covers;  // whether its cells hold the role's cell
};

// area is the range in the skill's record, rangeEx the bonus held by the skill itself, and wall
// lists the artifacts in the order they are created.
struct RangeCase {
    const char* what;
    int area, rangeEx;
    std::vector<Artifact> wall;
    int expected;
};

class Ranges : public SkillTest, public ::testing::WithParamInterface<RangeCase> {};

// The artifacts stand on the wall of the role's own camp and are set up before the role's skill
// asks for its range.
TEST_P(Ranges, SkillRange) {
    const RangeCase& c = GetParam();
    const game::Vector2Int cell{3, 4};
    game::Wall* wall = MakeWall(Camp::Blue);
    for (const Artifact& a : c.wall) {
        auto* range = dynamic_cast<game::skill::范围*>(
            wall->skill->Create(Record("范围", "range", ESkillTrigger::All, 0, {std::to_string(a.value)})));
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->intValue, a.value);
        // The role's cell is put second, so a check of the first cell alone would miss it.
        range->cells = a.covers ? std::vector<game::Vector2Int>{{0, 0}, cell} : std::vector<game::Vector2Int>{{7, 7}};
    }
    game::Hero* hero = MakeRole(Camp::Blue, cell);
    auto* skill = dynamic_cast<Probe*>(hero->skill->Create(Record("Probe", "p", ESkillTrigger::Count, c.area)));
    skill->rangeEx = c.rangeEx;
    EXPECT_EQ(skill->GetRange(), c.expected) << c.what;
}

// A base range of 0 or less comes back unchanged, whatever the bonuses. Otherwise base, own bonus
// and artifact add up, as in 2 + 1 + 1 = 4. Artifacts do not add to each other: the last one alone
// counts, so one that does not cover the role gives 0 even if an earlier one does.
INSTANTIATE_TEST_SUITE_P(
    Skills, Ranges,
    ::testing::Values(
        RangeCase{"no range stays none", 0, 1, {{1, true}}, 0},
        RangeCase{"a negative range is kept as it is", -1, 3, {{1, true}}, -1},
        RangeCase{"base, bonus and a covering artifact", 2, 1, {{1, true}}, 4},
        RangeCase{"an artifact elsewhere gives nothing", 2, 1, {{1, false}}, 3},
        RangeCase{"the last artifact decides even with 0", 2, 0, {{1, true}, {3, false}}, 2},
        RangeCase{"the last artifact decides", 2, 0, {{3, false}, {1, true}}, 3},
        RangeCase{"no wall artifacts", 2, 0, {}, 2}));

// Both roles stand on the covered cell, but only the red one belongs to the boss wall's camp. The
// controller's own GetRange gives just the artifact's part: 2 for the enemy and 0 for the role
// without a wall.
TEST_F(SkillTest, EnemiesUseTheBossArtifactsAndWallsWithoutThemGiveNothing) {
    const game::Vector2Int cell{1, 1};
    game::Wall* boss = MakeWall(Camp::Red);
    auto* range = dynamic_cast<game::skill::范围*>(
        boss->skill->Create(Record("范围", "range", ESkillTrigger::All, 0, {"2"})));
    range->cells = {cell};
    game::Hero* enemy = MakeRole(Camp::Red, cell);
    game::Hero* hero = MakeRole(Camp::Blue, cell);  // no player's wall at all
    EXPECT_EQ(enemy->skill->GetRange(), 2);
    EXPECT_EQ(hero->skill->GetRange(), 0);
}

// ---- gains ------------------------------------------------------------------------------

struct GainCase {
    int gain;  // 0: no 增益
    int value;
    int expectedExtra;
    std::vector<std::string> tips;  // "text/type/state"
};

class Gains : public SkillTest, public ::testing::WithParamInterface<GainCase> {};

// The extra is added separately to attack and to coin, so with bonus 2 and value 3 each field ends
// at 5. The tips come from the AddShow call alone, since one call's worth of tips is expected
// after all three.
TEST_P(Gains, AttackCoinAndTheirTips) {
    const GainCase& c = GetParam();
    game::Hero* hero = MakeRole(Camp::Blue);
    if (c.gain) {
        auto* gain = hero->skill->Create(Record("增益", "增益", ESkillTrigger::All, 0, {std::to_string(c.gain)}));
        ASSERT_NE(gain, nullptr);
        EXPECT_EQ(gain->intValue, c.gain);
    }
    hero->skill->AddAttack(c.value);
    hero->skill->AddCoin(c.value);
    EXPECT_EQ(hero->data->attackExtra, c.expectedExtra);
    EXPECT_EQ(hero->data->coin, c.expectedExtra);
    hero->skill->AddShow(c.value, TipType::Coin);
    std::vector<std::string> shown;
    for (const auto& tip : tips) shown.push_back(tip.text + "/" + std::to_string(int(tip.type)) + "/" + std::to_string(tip.state));
    EXPECT_EQ(shown, c.tips);
}

// The bonus counts even when the value itself is 0. A negative total is still booked, -5 + 2 = -3,
// but its number is not shown, only the name of the bonus skill.
INSTANTIATE_TEST_SUITE_P(Skills, Gains,
                         ::testing::Values(GainCase{0, 0, 0, {}},               // nothing to show
                                           GainCase{0, 3, 3, {"3/2/1"}},        // a plain gain
                                           GainCase{2, 0, 2, {"增益/0/0", "2/2/1"}},  // the bonus alone
                                           GainCase{2, 3, 5, {"增益/0/0", "5/2/1"}},
                                           GainCase{2, -5, -3, {"增益/0/0"}}));  // no number at or below 0

// A dead role can still be given attack, but without its bonus: 1 instead of 1 + 2 = 3.
TEST_F(SkillTest, GainOfADeadRoleNoLongerCounts) {
    game::Hero* hero = MakeRole(Camp::Blue);
    hero->skill->Create(Record("增益", "增益", ESkillTrigger::All, 0, {"2"}));
    hero->isDead = true;
    hero->skill->AddAttack(1);
    EXPECT_EQ(hero->data->attackExtra, 1);
}

// ---- chance draw ------------------------------------------------------------------------

TEST_F(SkillTest, ProphecyMakesEveryDrawOfItsOwnerZeroAndOnlyItsOwner) {
    // Two roles, only one of them with the prophecy, show that the effect stays with its owner.
    game::Hero* seer = MakeRole(Camp::Blue);
    game::Hero* other = MakeRole(Camp::Blue);
    seer->skill->Create(Record("预言", "预言", ESkillTrigger::All));
    Probe* a = Add(seer, "a");
    Probe* b = Add(other, "b");

    // The first draw after this seed is noted, then the source is seeded again. When b later draws
    // the same number, a's two zeros before it have used up nothing.
    game::GameRandom::Init(3);
    const float expected = game::GameRandom::Range(0.0f, 1.0f);
    game::GameRandom::Init(3);
    EXPECT_EQ(a->Random(0, 1), 0.0f);
    EXPECT_EQ(a->Random(0.5f, 1), 0.0f);  // 0 even below the asked range
    EXPECT_EQ(game::GameRandom::Draws(), 0u);  // the shared source is not touched
    EXPECT_EQ(b->Random(0, 1), expected);

    seer->isDead = true;  // a dead seer's prophecy no longer holds
    // Seeded once more because b's draw has moved the source on.
    game::GameRandom::Init(3);
    EXPECT_EQ(a->Random(0, 1), expected);
}

// The lower end may be reached and the upper end may not, the usual half-open range.
TEST_F(SkillTest, PlainDrawsStayInsideTheUnitRange) {
    Probe* p = Add(MakeRole(Camp::Blue), "p");
    // Started at the wrong ends, so that the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        const float r = p->Random(0, 1);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LT(hi, 1.0f);
    // With 2000 even draws, the chance that none falls into the lowest hundredth is 0.99 to the
    // power 2000, about 2 in a billion. The same holds for the top, so the two checks do not fail
    // by chance.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

// ---- default targets ----------------------------------------------------------------------

TEST_F(SkillTest, AnEnemyAimsAtThePlayersWall) {
    // A second enemy is on the board as well, and it must not turn up among the targets of its own
    // side.
    game::Wall* wall = MakeWall(Camp::Blue);
    MakeRole(Camp::Red);
    Probe* p = Add(MakeRole(Camp::Red), "p");
    EXPECT_EQ(p->GetTarget(), wall);
    const auto targets = p->GetTargets();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].Get(), wall);
}

struct Foe {
    int att;
    bool dead;
};

struct TargetCase {
    const char* what;
    std::vector<Foe> foes;
    std::set<int> allowed;  // indices of the foes that may be chosen; empty: none at all
};

class Targets : public SkillTest, public ::testing::WithParamInterface<TargetCase> {};

// The single target is drawn at random, so it is asked for 60 times and the set of answers
// compared. The sets must be equal: a foe that may not be chosen fails the test, and so does an
// allowed one that never comes up.
TEST_P(Targets, APlayerRoleAimsAtALivingEnemy) {
    const TargetCase& c = GetParam();
    std::vector<game::Hero*> foes;
    for (const Foe& f : c.foes) {
        foes.push_back(MakeRole(Camp::Red, {0, 0}, f.att));
        foes.back()->isDead = f.dead;
    }
    Probe* p = Add(MakeRole(Camp::Blue), "p");
    EXPECT_EQ(p->GetTargets().size(), foes.size()) << "every enemy, dead or alive";
    std::set<int> chosen;
    for (int i = 0; i < 60; ++i) {
        game::Hero* t = p->GetTarget();
        if (!t) {
            // Stands for "no target", a value that no index can have.
            chosen.insert(-1);
            continue;
        }
        chosen.insert(int(std::find(foes.begin(), foes.end(), t) - foes.begin()));
    }
    if (c.allowed.empty()) EXPECT_EQ(chosen, std::set<int>{-1}) << c.what;
    else EXPECT_EQ(chosen, c.allowed) << c.what;
}

// The choice goes in steps: living foes with attack above 0, then any living foe, even one at -1,
// then the first of the list although it is dead. In the second case foe 0 has no attack and foe 1
// is dead, which leaves 2 and 3. Null comes back only when there are no foes at all.
INSTANTIATE_TEST_SUITE_P(
    Skills, Targets,
    ::testing::Values(TargetCase{"no enemies", {}, {}},
                      TargetCase{"those with attack left first", {{0, false}, {3, true}, {2, false}, {5, false}}, {2, 3}},
                      TargetCase{"else any living one", {{0, true}, {0, false}, {-1, false}}, {1, 2}},
                      TargetCase{"all dead: the first", {{4, true}, {4, true}}, {0}}));

// ---- role record of a transformation ---------------------------------------------------------

TEST_F(SkillTest, ATransformedRoleKeepsCoinAttackBonusAndCounters) {
    // The role table is written and loaded here because GetRoleData looks the new role up by its
    // id.
    game::data::test::TableDir dir;
    dir.Write("Roles", R"({"RoleData": [{"id": "frog", "int_att": 1}, {"id": "prince", "int_att": 9}]})");
    game::data::test::TableDir::Load();

    game::Hero* frog = MakeRole(Camp::Blue);
    frog->data->coin = 4;
    frog->data->attackExtra = 6;
    frog->data->attackBuff = 2;
    frog->data->skillExtras["kisses"] = 3;

    // The new record takes its base attack of 9 from the table, while coin, lasting attack bonus
    // and counters come from the role that is transformed.
    const auto prince = game::skill::BaseSkill::GetRoleData("prince", frog, 1);
    ASSERT_TRUE(prince);
    EXPECT_EQ(prince->int_att, 9);
    EXPECT_EQ(prince->coin, 4);
    EXPECT_EQ(prince->attackExtra, 6);
    EXPECT_EQ(prince->attackBuff, 0);  // buffs do not carry over
    ASSERT_NE(prince->skillExtras.Get("kisses"), nullptr);
    EXPECT_EQ(*prince->skillExtras.Get("kisses"), 3);

    // Without a role to take over from, the record is plain. Its coin of 0 also shows that the 4
    // carried over above did not stick to the table's own row.
    const auto plain = game::skill::BaseSkill::GetRoleData("prince", nullptr, 1);
    EXPECT_EQ(plain->coin, 0);
    // An id that is not in the table gives null even when there is a role to take over from, so
    // callers have to check the result.
    EXPECT_EQ(game::skill::BaseSkill::GetRoleData("dragon", frog, 1), nullptr);
}

}  // namespace
