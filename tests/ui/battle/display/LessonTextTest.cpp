// The detail panel's lesson lines on the smallest board with the shipped 学府 roles: who teaches whom, and
// whether the once-only first lesson has been given.
#include <gtest/gtest.h>

#include "skills/school/SchoolFixture.h"
#include "ui/battle/display/LessonText.h"

namespace wktest {
namespace lesson_text_test {

TEST_F(SchoolTest, ThePanelSaysWhoTeachesWhomAndWhetherTheFirstLessonWasGiven) {
    game::Hero* page = Card(School::Page, Cell(0));
    game::Hero* mentor = Card(School::Mentor, Cell(1));
    using Lines = std::vector<std::string>;
    EXPECT_EQ(game::LessonText::Lines(*mentor), Lines{"第一课：第一次登场后讲一次，学生：书童"});
    EXPECT_EQ(game::LessonText::Lines(*page), (Lines{"课业：还差3回合升级", "老师：导师（第一课）"}));
    MoveEnds();
    EXPECT_EQ(game::LessonText::Lines(*mentor), Lines{"第一课：已讲过（每张卡牌只讲一次），学生：书童"});
    EXPECT_EQ(game::LessonText::Lines(*page).front(), "课业：还差1回合升级");
    EXPECT_TRUE(game::LessonText::Lines(*Card(Shipped::Spearman, Cell(5))).empty());
}

TEST_F(SchoolTest, ThePanelSaysWhenTheLastLessonIsReadyAndThatARoleWithoutUpgradeLearnsNothing) {
    Card("r_5_1_1", Cell(0));  // 学徒: a scholar without an upgrade counter
    game::Hero* mentor = CardAt(School::Mentor, Cell(1), 3);
    game::Hero* apprentice = At(Cell(0));
    using Lines = std::vector<std::string>;
    EXPECT_EQ(game::LessonText::Lines(*mentor).back(), "最后一课：讲过第一课后，离场时讲一次，学生：无");
    MoveEnds();
    EXPECT_EQ(game::LessonText::Lines(*mentor).back(), "最后一课：离场时讲，学生：无");
    game::Hero* teacher = Card(Shipped::Spearman, Cell(3));  // beside the apprentice
    Give(teacher, "指引2", {"1", "scholar"}, 1);
    ASSERT_NE(apprentice, nullptr);
    EXPECT_EQ(game::LessonText::Lines(*apprentice), Lines{"老师：枪兵（指引2）（不会升级，听课没有收获）"});
}

}  // namespace lesson_text_test
}  // namespace wktest
