// Believers: the belief stored at each firing, the ranks and how devotion climbs them, the spokesman, and
// the sun under the coin label.
#include <gmock/gmock.h>

#include "FaithFixture.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/WorldText.h"
#include "skills/faith/Devotion.h"
#include "skills/faith/HolyLook.h"
#include "skills/faith/Spokesman.h"

using game::Camp;
using game::Hero;

namespace {

using Believers = wktest::FaithTest;

TEST_F(Believers, AFiringStoresTheRankGainTimesTheDoublingsPlusTheSpokesman) {
    struct Case {
        // The parameters are summed, so two of "1" equal a single "2" and triple the gain instead
        // of doubling it twice. The spokesman's share is added afterwards: 6 + 3 = 9, not (2 + 3)
        // × 3 = 15.
        std::vector<const char*> doublings;  // parameter 1 of each 信仰翻倍 on the believer
        const char* spokesman;               // parameter 1 of a 代言人 on the side, or null
        int stored;
    };
    const Case cases[] = {
        {{}, nullptr, 2},
        {{"1", "1"}, nullptr, 6},  // v = 2: (2 + 1) × 2
        {{"1", "1"}, "3", 9},      // and the spokesman's 3
        {{"2"}, nullptr, 6},
        {{}, "1", 3},
    };
    for (const Case& c : cases) {
        Hero* b = Believer("b", {2, 2}, 3, 0);  // devotion 3 climbs to "devout" (2 a firing)
        BelieverOf(b)->CalcUpgrade();
        ASSERT_EQ(RankOf(b), "devout");
        for (const char* d : c.doublings) Give(b, "信仰翻倍", {d});
        if (c.spokesman) Give(Role("speaker", Camp::Blue, {0, 0}, 3), "代言人", {c.spokesman});
        ASSERT_TRUE(BelieverOf(b)->StartDeal(0));
        EXPECT_EQ(Belief(b), c.stored) << c.doublings.size() << " " << (c.spokesman ? c.spokesman : "-");
        // The speaker's effect sits on the side's wall, so it must be gone before the next case:
        // the fourth expects 6, without the 3 of the case before.
        ClearBoard();
    }
}

TEST_F(Believers, OnlyTheFirstSpokesmanOfASideCountsAndItsEffectGoesWithIt) {
    Hero* b = Believer("b", {2, 2}, 0, 0);
    auto* first = Give<game::skill::代言人>(Role("first", Camp::Blue, {0, 0}, 3), "代言人", {"2"});
    Give(Role("second", Camp::Blue, {4, 4}, 3), "代言人", {"5"});
    ASSERT_TRUE(BelieverOf(b)->StartDeal(0));
    EXPECT_EQ(Belief(b), 1 + 2);
    first->Delete();
    // The takeover is read a frame after the deletion: the wall's effect then holds the second
    // spokesman's 5, and the next firing adds 1 + 5 to the 3 already stored.
    Frames(1);
    EXPECT_EQ(wall->skill->Has<game::skill::代言人实现>()->intValue, 5);
    ASSERT_TRUE(BelieverOf(b)->StartDeal(0));
    EXPECT_EQ(Belief(b), 3 + 1 + 5);
}

// The steps lie at devotion 3 and 6, both inclusive. One call climbs through all that are reached,
// so 6 goes from the first rank past "devout" to "zealot", and 40 ends there too.
TEST_F(Believers, DevotionClimbsAsManyRanksAsItReaches) {
    struct Case {
        int faith;
        const char* rank;
    };
    const Case cases[] = {{0, "eclectic believer"}, {2, "eclectic believer"}, {3, "devout"}, {5, "devout"},
                          {6, "zealot"}, {40, "zealot"}};
    for (const Case& c : cases) {
        Hero* b = Believer("b", {2, 2}, c.faith, 0);
        BelieverOf(b)->CalcUpgrade();
        EXPECT_EQ(RankOf(b), c.rank) << c.faith;
        auto* skill = BelieverOf(b);
        EXPECT_EQ(skill->tagType, c.rank);
        EXPECT_EQ(skill->data->id, std::string("sk_rank_") + c.rank);
        EXPECT_EQ(b->skill->GetList<game::skill::信徒标签>().size(), 1u);  // one skill, re-dressed
        ClearBoard();
    }
}

TEST_F(Believers, ALoopingChainOfRanksStopsClimbing) {
    Rank("loop a", "甲", {"1", "2", "loop b"});
    Rank("loop b", "乙", {"1", "1", "loop a"});  // does not raise the threshold: the tables must not ship this
    Hero* b = Role("b", Camp::Blue, {2, 2}, 5, {"church"});
    b->AddTag("信徒标签", "loop a");
    // Devotion 9 meets both thresholds, 2 and 1, so the two ranks would hand over to each other
    // without end; MaxClimb bounds the loop. Which rank it stops on depends on that limit, so
    // either is accepted.
    b->data->faith = 9;
    BelieverOf(b)->CalcUpgrade();  // ends
    EXPECT_THAT(RankOf(b), ::testing::AnyOf("loop a", "loop b"));
    EXPECT_LE(tips.size(), static_cast<size_t>(game::skill::信徒标签::MaxClimb));
}

TEST_F(Believers, AMissingNextRankKeepsTheRoleWhereItIs) {
    Rank("stub", "残阶", {"1", "2", "no such rank"});
    Hero* b = Role("b", Camp::Blue, {2, 2}, 5, {"church"});
    b->AddTag("信徒标签", "stub");
    // Above the threshold of 2, so the climb is attempted and fails on the next rank's missing
    // row; the role must keep the tag it has instead of losing it.
    b->data->faith = 9;
    BelieverOf(b)->CalcUpgrade();
    EXPECT_EQ(RankOf(b), "stub");
}

// A firing gives parameter 1 plus the wall's 1, so 2 devotion. The pupil goes 0, 2, 4 and passes 3
// at the second firing; the devout one goes 3, 5, 7 and passes 6. The stranger is in range without
// the tag, the far one has the tag but is out of range.
TEST_F(Believers, EnlightenmentMakesPupilsBelieversAndAHigherRankStays) {
    Hero* teacher = Role("teacher", Camp::Blue, {2, 2}, 5, {"church"});
    Hero* pupil = Role("pupil", Camp::Blue, {1, 2}, 3, {"church"});
    Hero* devout = Believer("devout", {3, 2}, 3, 0);
    BelieverOf(devout)->CalcUpgrade();
    Hero* stranger = Role("stranger", Camp::Blue, {2, 1}, 3, {"soldier"});
    Hero* far = Role("far", Camp::Blue, {0, 0}, 3, {"church"});
    Give(wall, "教化强化", {"1"});
    auto* teach = Give(teacher, "教化", {"1", "church"}, 1);
    ASSERT_TRUE(teach->StartDeal(0));
    EXPECT_EQ(RankOf(pupil), "eclectic believer");
    EXPECT_EQ(Faith(pupil), 2);  // 1, and 1 more from the wall
    EXPECT_EQ(RankOf(devout), "devout");  // devotion 5: the tag is not given again
    EXPECT_EQ(Faith(devout), 5);
    ASSERT_TRUE(teach->StartDeal(0));
    EXPECT_EQ(RankOf(pupil), "devout");   // devotion 4
    EXPECT_EQ(RankOf(devout), "zealot");  // devotion 7: climbs on from its rank
    EXPECT_EQ(RankOf(stranger), "");
    EXPECT_EQ(RankOf(far), "");
    EXPECT_EQ(RankOf(teacher), "");  // the range is the others'
}

TEST_F(Believers, PietySetsDevotionOnceAndOnlyOnARoleWithout) {
    struct Case {
        int faith;  // before
        const char* rank;
        int after;
    };
    const Case cases[] = {{0, "devout", 4}, {2, "", 2}};
    for (const Case& c : cases) {
        Hero* h = Role("h", Camp::Blue, {2, 2}, 5, {"church"});
        h->data->faith = c.faith;
        // Takes effect as the skill is given, with no trigger fired. Devotion 0 becomes 4, which
        // reaches "devout" at once; devotion 2 stays, and that role does not even become a
        // believer.
        Give(h, "虔诚", {"", "4"});
        EXPECT_EQ(RankOf(h), c.rank) << c.faith;
        EXPECT_EQ(Faith(h), c.after);
        EXPECT_EQ(BelieverOf(h) != nullptr, *c.rank != '\0');
        ClearBoard();
    }
}

TEST_F(Believers, ARecordThatCarriesARankIsThatBelieverWhenPlacedAgain) {
    auto record = Record("b", 5, {{"1", "church"}, {"信徒标签", "devout"}});
    record->faith = 4;
    record->belief = 3;
    // The tag in the record is enough for Hero::Create to build the rank's skill, and the label
    // shows the stored 3 without a firing. Devotion 4 lies between the steps at 3 and 6, so it
    // fits "devout".
    Hero* b = Hero::Create(record, Camp::Blue, {2, 2});
    ASSERT_NE(BelieverOf(b), nullptr);
    EXPECT_EQ(BelieverOf(b)->tagType, "devout");
    EXPECT_EQ(BelieverOf(b)->data->id, "sk_rank_devout");
    EXPECT_EQ(b->coinText->text, "3");
    Give(b, "虔诚", {"", "1"});  // devotion already there: nothing changes
    EXPECT_EQ(Faith(b), 4);
    EXPECT_EQ(RankOf(b), "devout");
}

TEST_F(Believers, TheCoinLabelShowsStoredBeliefOverTheSun) {
    Hero* b = Believer("b", {2, 2}, 0, 0);
    platform::WorldText* label = b->coinText.Get();
    platform::GameObject& holder = label->transform().parent()->gameObject();
    platform::Transform* bg = holder.transform().Find("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->gameObject().GetComponent<platform::SpriteRenderer>()->sprite, game::skill::HolyLook::SunBackground);
    EXPECT_FALSE(holder.activeSelf());  // nothing stored yet
    auto* skill = BelieverOf(b);
    ASSERT_TRUE(skill->StartDeal(0));
    skill->Show();
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(label->text, "1");
    // Writing the field does not redraw the label; ShowText reads the belief again and hides the
    // holder at 0.
    b->data->belief = 0;
    skill->ShowText();
    EXPECT_FALSE(holder.activeSelf());
}

}  // namespace
