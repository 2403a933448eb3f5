// The school on the smallest board, with the shipped 学府 roles: the first and the last lesson (once for a
// card, readied by the first, more with 课程强化), guidance to one random living pupil, the scholarship for
// the best pupil, training that trades the first matching tag.
#include <gtest/gtest.h>

#include "SchoolFixture.h"
#include "frame/GameRandom.h"
#include "skills/school/Course.h"
#include "skills/school/Tutoring.h"

using game::Hero;
using game::TipType;
using game::skill::ESkillTrigger;

namespace wktest {
namespace school_test {

// ---- first and last lesson -----------------------------------------------------------------------------

struct LessonCourseCase {
    const char* name;
    // Extra steps that each lesson then teaches on top of its own 2; the two lessons get the same
    // bonus.
    int course;           // parameter 1 of a 课程强化 on the wall, 0 for none
    const char* afterFirst;  // the page's steps after the first lesson (of 3)
    const char* afterLast;   // and after the last lesson
};

// Each case runs on a fresh board, so the marks a lesson leaves on a card can't leak from one case
// into the next.
class SchoolCourse : public SchoolTest, public ::testing::WithParamInterface<LessonCourseCase> {};

TEST_P(SchoolCourse, TheFirstLessonOnceTheLastWhenTheTeacherLeaves) {
    const LessonCourseCase& c = GetParam();
    // With 0 the wall gets no skill at all, so the plain case measures the lessons alone.
    if (c.course) Give(wall, "课程强化", {std::to_string(c.course)}, 0, ESkillTrigger::All);
    // Steps far from 0 so that no upgrade swaps the page away during the test.
    Hero* page = Card(School::Page, Cell(0));
    page->data->map_upgrade->insert_or_assign("num", "9");
    // It stands as close to the mentor as the page does, so only the missing pupil tag can keep
    // its 3 steps unchanged.
    Hero* farmer = Card(Shipped::Farmer, Cell(2));  // upgrades, but is no pupil
    // Level 3 is needed because the last lesson sits in the slot that opens there; at a lower
    // level the checks for it would fail.
    Hero* mentor = CardAt(School::Mentor, Cell(1), 3);

    MoveEnds();
    EXPECT_EQ(Steps(page), c.afterFirst);
    EXPECT_EQ(Steps(farmer), "3");
    EXPECT_TRUE(mentor->data->skillExtras.contains(School::FirstLessonId));
    // This second mark is what lets the last lesson teach later; the role's leaving alone is not
    // enough.
    EXPECT_TRUE(mentor->data->skillExtras.contains(School::LastLessonId)) << "the first lesson readies the last";

    // The first lesson's mark is already on the card, so a second phase end must leave the steps
    // as they were.
    MoveEnds();
    EXPECT_EQ(Steps(page), c.afterFirst) << "never again for this card";

    // Deleting the role gives the last lesson at once, with no frame run in between. The role
    // object can still be read afterwards, so the checks on its data must stay before anything
    // that runs frames.
    mentor->Delete();
    EXPECT_EQ(Steps(page), c.afterLast);
    // The last lesson uses up its mark while the first lesson's mark stays. That pair of states
    // keeps the card from teaching again: the first lesson is spent, and so nothing readies the
    // last one anew.
    EXPECT_FALSE(mentor->data->skillExtras.contains(School::LastLessonId));
    EXPECT_TRUE(mentor->data->skillExtras.contains(School::FirstLessonId));
}

// From 9 steps each lesson takes 2 plus the course value. Plain: 9 - 2 = 7, then 7 - 2 = 5. With
// 1: 9 - 3 = 6, then 3. With 2: 9 - 4 = 5, then 1, which still stays above 0 and so causes no
// upgrade.
INSTANTIATE_TEST_SUITE_P(School, SchoolCourse,
                         ::testing::Values(LessonCourseCase{"Plain", 0, "7", "5"}, LessonCourseCase{"Reinforced", 1, "6", "3"},
                                           LessonCourseCase{"ReinforcedTwice", 2, "5", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchoolTest, ACardThatGaveItsLessonsTeachesNothingWhenPlacedAgain) {
    Hero* page = Card(School::Page, Cell(0));
    page->data->map_upgrade->insert_or_assign("num", "9");
    Hero* mentor = CardAt(School::Mentor, Cell(1), 3);
    // Taken while the role still exists, because the second placement needs this very record after
    // the role is gone.
    const game::data::RoleRecord record = mentor->data;
    MoveEnds();
    // The reference turns null once the role is really gone, which is later than the call to
    // Delete; the card is placed again only after that.
    const platform::Ref<Hero> gone(mentor);
    mentor->Delete();
    // Both lessons must have been given, 9 - 2 - 2 = 5, or the unchanged value at the end would
    // prove nothing.
    ASSERT_EQ(Steps(page), "5");
    ASSERT_TRUE(RunUntil([&] { return gone.Get() == nullptr; }));
    // The same card dealt again next wave: its marks are in its record.
    Hero* again = Hero::Create(record, game::Camp::Blue, Cell(1));
    ASSERT_NE(again, nullptr);
    MoveEnds();
    // Leaving is what would trigger a last lesson, so the second role has to go through it too
    // before the steps are compared.
    again->Delete();
    EXPECT_EQ(Steps(page), "5");
}

TEST_F(SchoolTest, ALastLessonNotReadiedByAFirstLessonTeachesNothing) {
    Hero* page = Card(School::Page, Cell(0));
    Hero* mentor = CardAt(School::Mentor, Cell(1), 3);
    // No phase end has run, so the first lesson has not marked the card and the page keeps its
    // shipped 3 steps.
    mentor->Delete();  // gone before its first move phase ended
    EXPECT_EQ(Steps(page), "3");
    Hero* stranger = Card(Shipped::Spearman, Cell(2));
    // The skill has the mentor's 2 steps and range of 2 and the page is within reach, so only the
    // missing readiness can hold it back.
    Give(stranger, "最后一课", {"2", "school_pupil"}, 2, ESkillTrigger::All);
    MoveEnds();
    stranger->Delete();
    EXPECT_EQ(Steps(page), "3") << "no first lesson on the role, so the last one never gets ready";
}

TEST_F(SchoolTest, APupilWithoutAnUpgradeIsTaughtButLearnsNothing) {
    Hero* apprentice = Card("r_5_1_1", Cell(0));  // 学徒: a scholar without 升级
    Hero* teacher = Card(Shipped::Spearman, Cell(1));
    // The lesson asks for the tag "scholar" here, since the apprentice has to count as a pupil for
    // the missing upgrade to matter.
    auto* first = Give<game::skill::第一课>(teacher, "第一课", {"2", "scholar"}, 1, ESkillTrigger::All);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Pupils().size(), 1u);
    MoveEnds();
    // The lesson counts as given even though nobody lost a step, so it is not saved up for a later
    // pupil.
    EXPECT_TRUE(first->Given());
    EXPECT_TRUE(TipsOf(TipType::Upgrade).empty());
    // Teaching must not create an upgrade entry on a role that came without one.
    EXPECT_FALSE(apprentice->data->map_upgrade);
}

// ---- guidance ----------------------------------------------------------------------------------------

TEST_F(SchoolTest, GuidanceNeedsALivingPupilInRange) {
    Hero* tutor = Card(School::Tutor, Cell(1));
    EXPECT_FALSE(Fire(tutor, ESkillTrigger::Count)) << "nobody beside it";
    Hero* page = Card(School::Page, Cell(0));
    // Setting the flag directly leaves the page on its cell, so the refusal comes from its being
    // dead and not from an empty neighbourhood.
    page->isDead = true;
    EXPECT_FALSE(Fire(tutor, ESkillTrigger::Count)) << "a dead pupil is no pupil";
    page->isDead = false;
    ASSERT_TRUE(Fire(tutor, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(Steps(page), "2");
}

TEST_F(SchoolTest, GuidanceTeachesOneRandomPupilEachTime) {
    // A fixed seed makes the draws repeatable, so the later check that both sides were picked
    // can't fail by chance.
    game::GameRandom::Init(5);
    Hero* tutor = Card(School::Tutor, Cell(1));
    Hero* left = Card(School::Page, Cell(0));
    Hero* right = Card(School::Page, Cell(2));
    // 40 steps outlast the 20 firings even if one page were picked each time, so no upgrade
    // replaces a page midway.
    for (Hero* page : {left, right}) page->data->map_upgrade->insert_or_assign("num", "40");
    constexpr int firings = 20;
    for (int i = 0; i < firings; ++i) {
        ASSERT_TRUE(Fire(tutor, ESkillTrigger::Count));
        ASSERT_TRUE(ShowsDone());
    }
    // The two losses must add up to 20: teaching both pages in one firing would push the sum
    // higher, and a firing without effect would leave it lower.
    const int leftTaught = 40 - std::stoi(Steps(left));
    const int rightTaught = 40 - std::stoi(Steps(right));
    EXPECT_EQ(leftTaught + rightTaught, firings) << "one pupil a firing";
    EXPECT_GT(leftTaught, 0);
    EXPECT_GT(rightTaught, 0);
}

TEST_F(SchoolTest, ThePrivateTutorOnTheWallTeachesARoleAnywhere) {
    Hero* farmer = Card(Shipped::Farmer, Cell(5));
    // Unlike the tutor's guidance, this skill is expected to reach a role that is no pupil: the
    // farmer goes from 3 steps to 2.
    auto tutor = game::data::DataMgr::GetSkillData("ab_3_62");
    ASSERT_NE(tutor, nullptr);
    ASSERT_NE(wall->skill->Create(tutor), nullptr);
    ASSERT_TRUE(Fire(wall, ESkillTrigger::Show));
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(Steps(farmer), "2");
}

// ---- scholarship ------------------------------------------------------------------------------------

struct ScholarshipCase {
    const char* name;
    int firstSum;   // attack plus coin of the first pupil in list order (the page's is 3)
    int secondSum;  // of the second
    int winner;     // 0: the first, 1: the second, -1: nobody
};

class SchoolScholarship : public SchoolTest, public ::testing::WithParamInterface<ScholarshipCase> {};

TEST_P(SchoolScholarship, GoesToTheBestPupilAboveNothing) {
    const ScholarshipCase& c = GetParam();
    Hero* head = Card(School::Headmaster, Cell(1));
    Hero* pupils[] = {Card(School::Page, Cell(0)), Card(School::Page, Cell(2))};
    const int sums[] = {c.firstSum, c.secondSum};
    // Solves for the buff that brings attack plus coin to the wanted sum: from the page's 3, a
    // target of 5 needs +2 and a target of 0 needs -3. Using attackBuff leaves attackExtra at 0,
    // so that field later shows the reward alone.
    for (int i = 0; i < 2; ++i) pupils[i]->data->attackBuff = sums[i] - pupils[i]->data->GetAttack() - pupils[i]->data->GetCoin();
    // With no winner the firing itself must report false, not merely hand out nothing.
    ASSERT_EQ(Fire(head, ESkillTrigger::Count), c.winner >= 0);
    ASSERT_TRUE(ShowsDone());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pupils[i]->data->attackExtra, i == c.winner ? 2 : 0) << i;
        EXPECT_EQ(pupils[i]->data->coin, i == c.winner ? 1 : 0) << i;
    }
    if (c.winner >= 0) {
        EXPECT_EQ(TipsOf(TipType::Attack), std::vector<std::string>{"2"});
        EXPECT_EQ(TipsOf(TipType::Coin), std::vector<std::string>{"1"});
    }
}

// At 4 and 4 the earlier pupil wins, so a later one must be strictly better. A best sum of 0 earns
// nothing, while 1 is already enough.
INSTANTIATE_TEST_SUITE_P(School, SchoolScholarship,
                         ::testing::Values(ScholarshipCase{"TheStronger", 3, 5, 1}, ScholarshipCase{"TheFirstOfEquals", 4, 4, 0},
                                           ScholarshipCase{"NothingIsNoMerit", 0, -2, -1},
                                           ScholarshipCase{"OnlyOneAboveNothing", 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchoolTest, TheScholarshipFundOnTheWallRewardsTheBestPupilAnywhere) {
    Hero* weak = Card(School::Page, Cell(0));
    Hero* strong = Card(School::Page, Cell(5));
    // Lifts this page to a sum of 6 against 3, although it comes later in the list and would lose
    // a tie.
    strong->data->attackExtra = 3;
    auto fund = game::data::DataMgr::GetSkillData("ab_3_63");
    ASSERT_NE(fund, nullptr);
    ASSERT_NE(wall->skill->Create(fund), nullptr);
    ASSERT_TRUE(Fire(wall, ESkillTrigger::Show));
    ASSERT_TRUE(ShowsDone());
    // The fund adds 1 attack, 3 + 1 = 4, where the headmaster's scholarship adds 2.
    EXPECT_EQ(strong->data->attackExtra, 4);
    EXPECT_EQ(strong->data->coin, 1);
    EXPECT_EQ(weak->data->attackExtra, 0);
}

// ---- training ----------------------------------------------------------------------------------------

TEST_F(SchoolTest, TrainingTradesTheFirstFreshmanTagAndItsSkillComes) {
    Hero* drill = Card(School::Drill, Cell(1));
    Hero* page = Card(School::Page, Cell(0));
    // The page's own entry has key "3", so the trade has to stop there and not go on to "9".
    page->data->map_tag->insert_or_assign("9", "school_novice");  // a second entry of the same word
    ASSERT_TRUE(Fire(drill, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    EXPECT_EQ(*page->data->map_tag->Get("3"), "school_drilled") << "the first entry, under its own key";
    EXPECT_EQ(*page->data->map_tag->Get("9"), "school_novice") << "only the first is traded";
    EXPECT_NE(page->skill->Get("先攻"), nullptr) << "the drilled tag brings its first strike";
    EXPECT_TRUE(HasTip("训练", TipType::None));
}

TEST_F(SchoolTest, TrainingAPupilThatAlreadyHasTheNewWordOnlyTakesTheOldOne) {
    Hero* drill = Card(School::Drill, Cell(1));
    Hero* page = Card(School::Page, Cell(0));
    // A plain trade would now leave the new word under both "3" and "9"; instead entry "3" is
    // removed.
    page->data->map_tag->insert_or_assign("9", "school_drilled");
    ASSERT_TRUE(Fire(drill, ESkillTrigger::Count));
    ASSERT_TRUE(ShowsDone());
    EXPECT_FALSE(page->data->map_tag->contains("3"));
    EXPECT_FALSE(page->HasTag("school_novice"));
    EXPECT_EQ(*page->data->map_tag->Get("9"), "school_drilled");
}

TEST_F(SchoolTest, TrainingNeedsTheRarityGap) {
    Hero* drill = Card(School::Drill, Cell(1));  // rarity 3
    Card(School::Page, Cell(0));                 // rarity 1
    // The drill now holds two trainings that differ in the required gap: 3 - 1 = 2 fails the 3
    // asked for here but meets the shipped 1.
    auto* strict = Give<game::skill::训练>(drill, "训练", {"school_novice", "school_pupil", "school_drilled", "3"}, 1);
    ASSERT_NE(strict, nullptr);
    EXPECT_FALSE(strict->CanDeal()) << "a gap of 2 is less than 3";
    EXPECT_EQ(drill->skill->Has<game::skill::训练>()->Pupils().size(), 1u) << "the shipped gap is 1";
}

}  // namespace school_test
}  // namespace wktest
