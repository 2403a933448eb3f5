// Trigger dispatch, the show queue's staggering and walks that change the list.
#include <gmock/gmock.h>

#include "SkillFixture.h"

using game::Camp;
using game::skill::ESkillTrigger;
using game::skill::Probe;
using game::skill::ProbeClock;
using game::skill::ProbeJournal;
using ::testing::ElementsAre;

namespace {

using wktest::SkillTest;

// Times that add up exactly in binary, so the countdown ends on a known step.
constexpr float kStep = 0.125f;

// Drives the show queues by hand with a fixed step, so that a journal entry such as "a1.Show@4"
// names the exact step on which a skill showed.
class Dispatch : public SkillTest {
protected:
    // One queue step for each controller, stamped with the step number.
    void Pump(const std::vector<game::Hero*>& heroes, int steps) {
        for (int i = 0; i < steps; ++i) {
            // Raised before the controllers run, so the first step is number 1 and all controllers
            // share it. It is not reset between calls, so the numbers run on within a test.
            ++ProbeClock();
            for (game::Hero* h : heroes) h->skill->OnUpdate(kStep);
        }
    }
};

// All the Deal calls happen inside StartDeal, and only the Show calls wait in the queue. IsDeal
// turns true again once a controller's queue has run empty.
TEST_F(Dispatch, DealsRunAtOnceAndShowsFollowTheStartOffsets) {
    game::Hero* a = MakeRole(Camp::Blue);
    game::Hero* b = MakeRole(Camp::Blue);
    Add(a, "a1");
    Add(a, "a2");
    Add(a, "other", ESkillTrigger::Coin);
    Add(b, "b1");

    // The offset is passed on from one controller to the next and grows by the interval for each
    // skill fired: a1 gets 0.5, a2 0.75 and b1 1.0, leaving 1.25.
    float t = 0.5f;
    EXPECT_TRUE(a->skill->StartDeal(ESkillTrigger::Count, t, 0.25f));
    EXPECT_TRUE(b->skill->StartDeal(ESkillTrigger::Count, t, 0.25f));
    EXPECT_FLOAT_EQ(t, 1.25f);  // three skills fired: three intervals
    EXPECT_THAT(ProbeJournal(), ElementsAre("a1.Deal", "a2.Deal", "b1.Deal"));
    EXPECT_FALSE(a->skill->IsDeal());

    ProbeJournal().clear();
    Pump({a, b}, 8);
    // a1 after 0.5 s (step 4), a2 on the next step, b1 after its own offset of 1.0 s (step 8).
    EXPECT_THAT(ProbeJournal(), ElementsAre("a1.Show@4", "a2.Show@5", "b1.Show@8"));
    EXPECT_TRUE(a->skill->IsDeal());
    EXPECT_TRUE(b->skill->IsDeal());
    EXPECT_FALSE(a->skill->cur);
}

// Two skills fire, so the offset moves by 2 x 0.25 = 0.5. A skill that is passed over must leave
// no gap in the timing.
TEST_F(Dispatch, ASkillThatCannotDealIsNotQueuedAndMovesNoOffset) {
    game::Hero* a = MakeRole(Camp::Blue);
    Add(a, "a1");
    Add(a, "asleep")->can = false;
    Add(a, "a2");
    float t = 0;
    EXPECT_TRUE(a->skill->StartDeal(ESkillTrigger::Count, t, 0.25f));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_THAT(ProbeJournal(), ElementsAre("a1.Deal", "a2.Deal"));
    EXPECT_EQ(a->skill->doList.size(), 2u);
}

// Asking for Count or Show reaches none of these four triggers, not even All. With nothing queued
// the controller counts as done at once.
TEST_F(Dispatch, NothingFiresForOtherTriggersAndTheOffsetStays) {
    game::Hero* a = MakeRole(Camp::Blue);
    for (ESkillTrigger never : {ESkillTrigger::All, ESkillTrigger::Move, ESkillTrigger::Hit, ESkillTrigger::Att})
        Add(a, "never", never);
    float t = 0.75f;
    EXPECT_FALSE(a->skill->StartDeal(ESkillTrigger::Count, t, 0.25f));
    EXPECT_FALSE(a->skill->StartDeal(ESkillTrigger::Show, t, 0.25f));
    EXPECT_FLOAT_EQ(t, 0.75f);
    EXPECT_TRUE(ProbeJournal().empty());
    EXPECT_TRUE(a->skill->IsDeal());
}

// The owner's state is checked in both ways in: the controller's walk and a direct call on the
// skill.
TEST_F(Dispatch, ADeadOwnerFiresNothing) {
    game::Hero* a = MakeRole(Camp::Blue);
    Probe* p = Add(a, "p");
    a->isDead = true;
    float t = 0;
    EXPECT_FALSE(a->skill->StartDeal(ESkillTrigger::Count, t, 1));
    EXPECT_FALSE(p->StartDeal(0));
    EXPECT_TRUE(ProbeJournal().empty());
}

// The first countdown of 0.25 ends on step 2. The second entry does not wait its 5 seconds: the
// countdown has already run out, so it shows on the very next step.
TEST_F(Dispatch, ASkillQueuedTwiceShowsTwiceAndKeepsItsCountdownRest) {
    game::Hero* a = MakeRole(Camp::Blue);
    Probe* p = Add(a, "p");
    EXPECT_TRUE(p->StartDeal(0.25f));
    EXPECT_TRUE(p->StartDeal(5.0f));  // joins a busy queue: its countdown is not reset
    Pump({a}, 3);
    EXPECT_THAT(ProbeJournal(), ElementsAre("p.Deal", "p.Deal", "p.Show@2", "p.Show@3"));
    EXPECT_TRUE(a->skill->IsDeal());

    // The rest of the last countdown (one step below 0 here) is kept for a skill that joins a busy queue later.
    Probe* q = Add(a, "q");
    ProbeJournal().clear();
    q->StartDeal(0.5f);
    p->StartDeal(9.0f);
    // The countdown went 0.25, 0.125, 0 and, on the third step, -0.125, and p joining behind q
    // leaves it there. So q waits its own four steps, from 3 to 7, and p follows at 8.
    EXPECT_FLOAT_EQ(p->useTime(), -kStep);
    Pump({a}, 5);
    EXPECT_THAT(ProbeJournal(), ElementsAre("q.Deal", "p.Deal", "q.Show@7", "p.Show@8"));
}

// The head of the queue vanishes before it shows. The queue must drop it and go on to the next
// skill, or IsDeal would stay false for good.
TEST_F(Dispatch, ASkillDestroyedWhileQueuedDoesNotBlockTheQueue) {
    game::Hero* a = MakeRole(Camp::Blue);
    Probe* first = Add(a, "first");
    Add(a, "second");
    float t = kStep;
    a->skill->StartDeal(ESkillTrigger::Count, t, 0);
    first->Delete();
    ProbeJournal().clear();
    Pump({a}, 3);
    EXPECT_THAT(ProbeJournal(), ElementsAre("second.Show@1"));
    EXPECT_TRUE(a->skill->IsDeal());

    // Also once the destroyed skill has been swept away.
    Probe* third = Add(a, "third", ESkillTrigger::CountEnd);
    Add(a, "fourth", ESkillTrigger::CountEnd);
    t = kStep;
    a->skill->StartDeal(ESkillTrigger::CountEnd, t, 0);
    third->Delete();
    // Here the destroyed object is really gone before the queue gets to it, whereas above it was
    // only marked for destruction.
    Frames(1);
    ProbeJournal().clear();
    Pump({a}, 2);
    EXPECT_THAT(ProbeJournal(), ElementsAre("fourth.Show@4"));
    EXPECT_TRUE(a->skill->IsDeal());
}

// The list grows while the controller walks it. The new skill is appended, so the walk still comes
// to it, and it moves the offset like any other: two skills with interval 1 give 2.
TEST_F(Dispatch, ASkillCreatedDuringTheWalkIsDispatchedInTheSameWalk) {
    game::Hero* a = MakeRole(Camp::Blue);
    Probe* maker = Add(a, "maker");
    bool done = false;
    maker->onDeal = [this, a, &done](Probe&) {
        if (done) return;  // only once
        done = true;
        Add(a, "made");
    };
    float t = 0;
    EXPECT_TRUE(a->skill->StartDeal(ESkillTrigger::Count, t, 1));
    EXPECT_FLOAT_EQ(t, 2);
    EXPECT_THAT(ProbeJournal(), ElementsAre("maker.Deal", "made.Deal"));
}

// The first hook removes a skill the walk has not reached yet and appends another. The removed one
// is still in the list at that moment but must not be called, while the new one is called last.
TEST_F(Dispatch, HookWalksSeeAddedSkillsAndSkipRemovedOnes) {
    game::Hero* a = MakeRole(Camp::Blue);
    Probe* first = Add(a, "first");
    Probe* doomed = Add(a, "doomed");
    Add(a, "last");
    bool done = false;
    first->onBarrierStart = [this, a, doomed, &done](Probe&) {
        if (done) return;
        done = true;
        doomed->Delete();
        Add(a, "added");
    };
    a->skill->BarrierStart();
    EXPECT_THAT(ProbeJournal(), ElementsAre("first.BarrierStart", "last.BarrierStart", "added.BarrierStart"));
    Frames(1);
    // The deleted skill is swept out when the frame ends, leaving first, last and added.
    EXPECT_EQ(a->skill->skills.size(), 3u);
}

// The hook records the shield it finds. The start value -1 tells a hook that never ran from one
// that saw 0, and a 7 would mean that the shield was cleared too late.
TEST_F(Dispatch, BattleEndClearsTheShieldBeforeTheSkillsHearOfIt) {
    game::Hero* a = MakeRole(Camp::Blue);
    a->data->health = 7;
    int seen = -1;
    Add(a, "p")->onBattleEnd = [&](Probe& self) { seen = self.role->data->health; };
    a->skill->BattleEnd();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(a->data->health, 0);
}

// Deleting the controller's skills takes effect in two stages: Get stops finding them at once, and
// the list is emptied when the frame ends.
TEST_F(Dispatch, DeleteRemovesEverySkillAndResetDataClearsRangeBonuses) {
    game::Hero* a = MakeRole(Camp::Blue);
    Probe* p = Add(a, "p");
    Probe* q = Add(a, "q");
    p->rangeEx = 2;
    q->rangeEx = 3;
    a->skill->ResetData();
    EXPECT_EQ(p->rangeEx + q->rangeEx, 0);
    a->skill->Delete();
    EXPECT_EQ(a->skill->Has<Probe>(), p);  // still listed until the end of the frame
    EXPECT_EQ(a->skill->Get<Probe>(), nullptr);
    Frames(1);
    EXPECT_TRUE(a->skill->skills.empty());
}

}  // namespace
