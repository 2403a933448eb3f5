// The battle state machines: entering, the one-frame begin delay, the timer,
// polite and forced switches, wrap-around, pacing by state name and pause.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "state/BaseState.h"
#include "state/BaseStateGame.h"
#include "state/GameStateController.h"
#include "state/RoleStateController.h"
#include "state/RoundStateController.h"
#include "data/DataMgr.h"
#include "frame/GameMgr.h"
#include "frame/GameStateMgr.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

using game::BaseState;
using game::GameStateController;
using platform::GameObject;
using testing::ElementsAre;

namespace {

using Journal = std::vector<std::string>;

// A state that writes "<frame> <name>.<Hook>" for each call of the machine.
class Probe : public BaseState {
public:
    // Shared by the probes of a test, so calls from several states and machines land in one
    // sequence. Build fills it in after AddComponent; while it is null, Note writes nothing.
    Journal* journal = nullptr;
    bool canExit = true;

    platform::Coroutine Enter() override {
        Note("Enter");
        // Enter is an ordinary function that hands back the base's coroutine, so the note is
        // written at the call itself and not when the coroutine is first resumed.
        return BaseState::Enter();
    }
    void Begin(float t) override {
        Note("Begin");
        BaseState::Begin(t);
    }
    bool Loop(float t) override {
        // The base runs before the note because the result is part of it. A switch made inside the
        // tick is therefore journaled first: StateEnd, Finish and the next state's Enter stand
        // before this state's "Loop=true".
        const bool ended = BaseState::Loop(t);
        Note(std::string("Loop=") + (ended ? "true" : "false"));
        return ended;
    }
    // Stands in for a state's own consent; a test sets it to false to have polite switches
    // refused.
    bool CanExit() override { return canExit; }
    void StateEnd() override {
        Note("StateEnd");
        BaseState::StateEnd();
    }
    void Finish() override { Note("Finish"); }

protected:
    void Note(const std::string& hook) {
        if (journal)
            journal->push_back(std::to_string(platform::Engine::Get().frameCount()) + " " + StateName() + "." + hook);
    }
};

// Adds nothing to Probe but a different dynamic type, which is what the exact-class lookup test
// needs.
class SubProbe : public Probe {};

// A game-level state that ends once `ready` holds, in the common pattern.
class GameProbe : public game::BaseStateGame {
public:
    bool ready = false;
    int stateEnds = 0;
    int finishes = 0;
    // Counts the call before looking at `ready`, so refused polls are counted too. Returning early
    // leaves the state current and begun with its time used up, which is why the next tick calls
    // this again.
    void StateEnd() override {
        ++stateEnds;
        if (!ready) return;
        EndAndAdvance();
    }
    void Finish() override { ++finishes; }
};

// The three numbers are read back by a state as roleInterval, exitTime and changeTime, in that
// order; exitTime is the one that sets how long a state runs.
std::shared_ptr<const game::data::IntervalData> Interval(std::string id, float interval, float end, float change) {
    auto row = std::make_shared<game::data::IntervalData>();
    row->id = std::move(id);
    row->float_interval = interval;
    row->float_end = end;
    row->float_change = change;
    return row;
}

// Gives each test a new engine, an empty catalog and an empty journal. Tests either tick through a
// GameStateMgr made by Ticker or call the machine's Loop by hand; without either, states still
// enter and begin but their timers do not run.
class StateMachineTest : public wktest::EngineTest {
protected:
    void SetUp() override {
        // The manager and the catalog are static and would carry over from an earlier test, so
        // they are reset before the engine is made. loadOnCreate has to be off before GetMe, and
        // GetMe comes last because it needs the new engine.
        game::GameMgr::ResetForNewEngine();
        game::GameMgr::loadOnCreate = false;
        game::data::DataMgr::ClearCatalog();
        EngineTest::SetUp();
        game::GameMgr::GetMe();
    }
    void TearDown() override {
        // The engine goes first, and the static state is cleared after it, so that rows a test put
        // into the catalog cannot pace states of the next one.
        EngineTest::TearDown();
        game::GameMgr::ResetForNewEngine();
        game::data::DataMgr::ClearCatalog();
    }

    // A controller object with one child object per state name; the states find their
    // controller at creation and are listed in the given order.
    template <class State = Probe, class Controller = GameStateController>
    Controller* Build(const std::vector<std::string>& names) {
        // The child's object name is what the interval lookup compares with the row ids, so the
        // strings passed here also choose each state's pacing.
        GameObject* root = GameObject::Create("Machine");
        auto* machine = root->AddComponent<Controller>();
        for (const auto& name : names) {
            auto* state = GameObject::Create(name, &root->transform())->AddComponent<State>();
            // Has to be `if constexpr`: GameProbe has no journal member, and a plain `if` would
            // not compile for it.
            if constexpr (std::is_base_of_v<Probe, State>) state->journal = &journal;
            machine->states.emplace_back(state);
        }
        return machine;
    }
    // Ticks a machine through the real path: GameMgr -> GameStateMgr -> controller.
    game::GameStateMgr* Ticker(game::IStateMachine* gameMachine, game::IStateMachine* roundMachine = nullptr) {
        // Does not start anything: the caller calls Init on the returned manager or on the machine
        // itself. With the default null round machine, the game machine alone is ticked.
        auto* mgr = GameObject::Create("GameStateMgr")->AddComponent<game::GameStateMgr>();
        mgr->game = gameMachine;
        mgr->round = roundMachine;
        return mgr;
    }
    template <class T = Probe>
    static T* State(game::BaseStateController* machine, size_t index) {
        // The cast is unchecked, so T must be the class the machine was built with, or a base of
        // it; the default fits machines built from Probe.
        return static_cast<T*>(machine->states[index].Get());
    }

    Journal journal;
    // 0.25 is a binary fraction, so 0.5 - 0.25 - 0.25 is exactly 0 and a timer ends on a
    // predictable frame; steps of 1/60 could end it one frame off.
    static constexpr float kQuarter = 0.25f;  // a frame length that sums exactly
};

TEST_F(StateMachineTest, StatesFindTheirControllerAndReadTheirPacingByObjectName) {
    // The 9s and the 7s are decoys: a lookup that ignored case would read the first row, and one
    // that let the last match win would read the third.
    game::data::DataMgr::intervals = {Interval("a", 9, 9, 9), Interval("A", 0.1f, 0.5f, 0.2f),
                                      Interval("A", 7, 7, 7)};
    auto* machine = Build({"A", "Other"});
    Frames(1);  // start: interval lookup
    auto* a = State(machine, 0);
    auto* other = State(machine, 1);
    EXPECT_EQ(a->controller.Get(), machine);
    // Asking for the controller's own class returns it; asking for another controller class gives
    // null instead of a wrongly typed pointer.
    EXPECT_EQ(a->GetController<GameStateController>(), machine);
    EXPECT_EQ(a->GetController<game::RoundStateController>(), nullptr);
    // Exact, case-sensitive name; the first row with the id wins.
    EXPECT_FLOAT_EQ(a->roleInterval, 0.1f);
    EXPECT_FLOAT_EQ(a->exitTime, 0.5f);
    EXPECT_FLOAT_EQ(a->changeTime, 0.2f);
    // No row: all three stay 0.
    EXPECT_EQ(other->roleInterval, 0);
    EXPECT_EQ(other->exitTime, 0);
    EXPECT_EQ(other->changeTime, 0);
}

TEST_F(StateMachineTest, ACycleWaitsOneFrameToBeginRunsTheTimerAndWrapsAround) {
    game::data::DataMgr::intervals = {Interval("A", 0, 0.5f, 0)};
    auto* machine = Build({"A", "B"});
    Ticker(machine)->Init();  // between frames, before anything started
    EXPECT_EQ(machine->curState.Get(), State(machine, 0));
    Frames(6, kQuarter);
    EXPECT_THAT(journal, ElementsAre(
        "0 A.Enter",
        // Frame 1: the tick sees A waiting (timer untouched); A begins after it (0.5 s from the table).
        "1 A.Loop=false", "1 A.Begin",
        "2 A.Loop=false",                                        // 0.25 s left
        "3 A.StateEnd", "3 A.Finish", "3 B.Enter", "3 A.Loop=true",  // out: polite switch to B
        "4 B.Loop=false", "4 B.Begin",                          // entered in a tick: begins a frame later
        "5 B.StateEnd", "5 B.Finish", "5 A.Enter", "5 B.Loop=true",  // B had no time; the last wraps to the first
        "6 A.Loop=false", "6 A.Begin"));
}

TEST_F(StateMachineTest, AStateEnteredInATickSeesOneTickWithoutTouchingItsTimer) {
    auto* machine = Build({"A", "B"});
    Ticker(machine);
    // The machine is started after a first frame here, so A enters in frame 1, begins in frame 2
    // and ends in frame 3, entering B in that tick. The last frame below is frame 4.
    Frames(1, kQuarter);
    machine->Init();
    Frames(2, kQuarter);  // A begins (timer 0) and ends on the next tick, entering B in that tick
    auto* b = State(machine, 1);
    ASSERT_EQ(machine->curState.Get(), b);
    EXPECT_FALSE(b->isBegin);
    Frames(1, kQuarter);
    // Read from the end of the journal: in one frame B is first ticked while it waits and begins
    // after that, so the tick could not take anything from its timer.
    EXPECT_EQ(journal.back(), std::to_string(engine->frameCount()) + " B.Begin");
    EXPECT_EQ(journal[journal.size() - 2], std::to_string(engine->frameCount()) + " B.Loop=false");
    EXPECT_TRUE(b->isBegin);
    EXPECT_EQ(b->UseTime(), 0);
}

TEST_F(StateMachineTest, ForcingTheCurrentStateDoesNothing) {
    game::data::DataMgr::intervals = {Interval("A", 0, 1.0f, 0)};
    auto* machine = Build({"A", "B"});
    Ticker(machine);
    Frames(1, kQuarter);
    machine->Init();
    // A enters in frame 1, begins in frame 2 with 1.0 s and is ticked once in frame 3, which
    // leaves 1.0 - 0.25 = 0.75 s.
    Frames(2, kQuarter);  // begun, then one tick: 0.75 s left
    auto* a = State(machine, 0);
    ASSERT_FLOAT_EQ(a->UseTime(), 0.75f);
    journal.clear();
    // Three ways to ask for the state that is already current: forced, polite, and by an index
    // that wraps to it. None may call Finish or Enter, or restart the timer.
    machine->NextState(true, 0);
    machine->NextState(false, 0);
    machine->NextState(true, 2);  // wraps to 0: still the current state
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(a->isBegin);
    EXPECT_FLOAT_EQ(a->UseTime(), 0.75f);
    Frames(1, kQuarter);
    EXPECT_THAT(journal, ElementsAre("4 A.Loop=false"));
}

TEST_F(StateMachineTest, APoliteSwitchNeedsTheCurrentStatesConsent) {
    struct Case {
        bool canExit;
        bool isForce;
        bool switches;
    };
    // Of the four combinations, just the polite request to an unwilling state is refused; force
    // overrides a missing consent.
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true},
                         Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "canExit " << c.canExit << ", force " << c.isForce);
        journal.clear();
        auto* machine = Build({"A", "B"});
        State(machine, 0)->canExit = c.canExit;
        machine->Init();
        // Drops the "A.Enter" that Init wrote, so the journal holds nothing but the switch.
        journal.clear();
        // No frame has run since Init, so A is left before it began. It still gets its Finish, but
        // no StateEnd, which belongs to a timer that ran out.
        machine->NextState(c.isForce, 1);
        EXPECT_EQ(machine->curState.Get(), State(machine, c.switches ? 1 : 0));
        // Computed instead of written out, because each case runs a frame at its end and the next
        // one has a later stamp.
        const std::string now = std::to_string(engine->frameCount());
        if (c.switches)
            EXPECT_THAT(journal, ElementsAre(now + " A.Finish", now + " B.Enter"));
        else
            EXPECT_TRUE(journal.empty());
        GameObject::Destroy(&machine->gameObject());
        Frames(1);
    }
}

TEST_F(StateMachineTest, IndicesPastTheEndWrapToTheFirstState) {
    struct Case {
        int from;
        int request;
        int expected;
    };
    // -1 asks for the state after the current one: from 2 that is index 3, which is past the last
    // and becomes 0; from 0 it is 1. An explicit 3 or 99 gives 0 as well, and an index in range,
    // such as 2, is taken as it is.
    for (const Case c : {Case{2, -1, 0}, Case{0, -1, 1}, Case{1, 3, 0}, Case{1, 99, 0}, Case{0, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " asking " << c.request);
        auto* machine = Build({"A", "B", "C"});
        machine->Init();
        // Forced, so that the starting state does not depend on consent; for `from` 0 this asks
        // for the current state and does nothing.
        machine->NextState(true, c.from);
        machine->NextState(true, c.request);
        EXPECT_EQ(machine->IndexOf(machine->curState.Get()), c.expected);
        GameObject::Destroy(&machine->gameObject());
        Frames(1);
    }
}

TEST_F(StateMachineTest, BadIndicesAndEmptyMachinesAreLoggedAndChangeNothing) {
    auto* empty = Build({});
    empty->Init();  // nothing to enter, nothing logged
    EXPECT_EQ(empty->curState.Get(), nullptr);
    // Cleared here so that the two entries counted below come from the two bad requests.
    platform::Log::ClearHistory();
    // The message names 0 although -1 was asked: -1 is first turned into the next index, and with
    // no current state that is 0. In a machine without states there is nothing to wrap to, so it
    // is logged.
    empty->NextState(true, -1);
    EXPECT_EQ(empty->curState.Get(), nullptr);

    auto* machine = Build({"A", "B"});
    machine->Init();
    // Among negative indices -1 alone has a meaning; -2 is logged as it was given and the current
    // state stays.
    machine->NextState(true, -2);
    EXPECT_EQ(machine->curState.Get(), State(machine, 0));
    const auto history = platform::Log::History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_THAT(history[0], testing::HasSubstr("NextState(0) on a machine of 0 states"));
    EXPECT_THAT(history[1], testing::HasSubstr("NextState(-2) on a machine of 2 states"));
}

TEST_F(StateMachineTest, AStateLeftBeforeItBeganNeverBegins) {
    auto* machine = Build({"A", "B"});
    machine->Init();
    machine->NextState(true, 1);
    // A has now been entered twice, with the begin of its first entry still pending. That one must
    // be dropped, or A would begin twice.
    machine->NextState(true, 0);  // A again, all before the next frame
    // The second frame would show a begin that came late. No Ticker was made, so no Loop lines
    // appear.
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("0 A.Enter", "0 A.Finish", "0 B.Enter", "0 B.Finish", "0 A.Enter", "1 A.Begin"));
    EXPECT_FALSE(State(machine, 1)->isBegin);
}

TEST_F(StateMachineTest, AStateDestroyedWhileWaitingIsNeverBegun) {
    auto* machine = Build({"A", "B"});
    machine->Init();
    // The begin sequence is still waiting for its frame when its state goes, so it must not call
    // into the destroyed object.
    GameObject::Destroy(&State(machine, 0)->gameObject());
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("0 A.Enter"));
    machine->Loop(0.1f);  // the current state is gone: nothing to tick
    platform::Log::ClearHistory();
    // The list still has an entry at index 0, but its handle no longer leads to a state; the
    // machine logs this instead of entering it.
    machine->NextState(true, 0);
    EXPECT_THAT(platform::Log::History().back(), testing::HasSubstr("state 0 has been destroyed"));
}

TEST_F(StateMachineTest, PauseFreezesTheTimerButNotTheBeginSequence) {
    game::data::DataMgr::intervals = {Interval("A", 0, 1.0f, 0)};
    auto* machine = Build({"A", "B"});
    Ticker(machine);
    Frames(1, kQuarter);
    machine->Init();
    auto* a = State(machine, 0);
    game::GameMgr::GetMe()->SetPause(true);
    // Frames 2 to 4 are paused. A still begins in frame 2 and gets its 1.0 s, of which the pause
    // takes nothing.
    Frames(3, kQuarter);
    EXPECT_TRUE(a->isBegin);  // timed sequences go on during a pause
    EXPECT_FLOAT_EQ(a->UseTime(), 1.0f);
    EXPECT_THAT(journal, ElementsAre("1 A.Enter", "2 A.Begin"));  // no ticks at all while paused
    game::GameMgr::GetMe()->SetPause(false);
    // Three ticks leave 1.0 - 3 * 0.25 = 0.25 s; the one after them brings the timer to 0 and
    // moves on to B.
    Frames(3, kQuarter);
    EXPECT_FLOAT_EQ(a->UseTime(), 0.25f);
    Frames(1, kQuarter);
    EXPECT_EQ(machine->curState.Get(), State(machine, 1));
}

TEST_F(StateMachineTest, GetFindsOnlyTheExactClass) {
    auto* subFirst = Build<SubProbe>({"Sub"});
    // Added by hand because Build makes all states of one class. The SubProbe stands first in the
    // list, so a lookup that accepted derived classes would return it for Probe.
    auto* exact = GameObject::Create("Exact", &subFirst->gameObject().transform())->AddComponent<Probe>();
    subFirst->states.emplace_back(exact);
    EXPECT_EQ(subFirst->Get<Probe>(), exact);
    EXPECT_EQ(subFirst->Get<SubProbe>(), State<SubProbe>(subFirst, 0));

    auto* onlySub = Build<SubProbe>({"Sub"});
    EXPECT_EQ(onlySub->Get<Probe>(), nullptr);
    EXPECT_EQ(onlySub->Get<BaseState>(), nullptr);
}

TEST_F(StateMachineTest, GameLevelStatesRefusePoliteSwitchesAndAdvanceOnlyWhenAutomatic) {
    for (const bool isAuto : {true, false}) {
        SCOPED_TRACE(isAuto ? "automatic" : "manual");
        auto* machine = Build<GameProbe>({"GameA", "GameB"});
        machine->isAuto = isAuto;
        auto* a = State<GameProbe>(machine, 0);
        auto* b = State<GameProbe>(machine, 1);
        machine->Init();
        // This frame only lets GameA begin; there is no Ticker, so the ticks are the explicit Loop
        // calls below and can be counted exactly.
        Frames(1);  // begun with timer 0
        // The state has begun and nothing is pending, yet the polite request fails: a game-level
        // state gives no consent by default.
        machine->NextState(false, 1);
        EXPECT_EQ(machine->curState.Get(), a);

        machine->Loop(0.1f);
        machine->Loop(0.1f);
        EXPECT_EQ(a->stateEnds, 2);  // polled every tick while the wait condition fails
        EXPECT_TRUE(a->isBegin);

        platform::Log::ClearHistory();
        a->ready = true;
        // The third StateEnd finds `ready` set and goes through EndAndAdvance, which clears
        // isBegin, logs one line and, on an automatic machine, moves on.
        machine->Loop(0.1f);
        EXPECT_FALSE(a->isBegin);
        const auto history = platform::Log::History();
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].rfind("GameA", 0), 0u) << history[0];  // the duration line
        if (isAuto) {
            EXPECT_EQ(machine->curState.Get(), b);
            EXPECT_EQ(a->finishes, 1);
        } else {
            // GameA is still current but no longer begun, so further ticks do not reach StateEnd
            // and its count stays at 3.
            machine->Loop(0.1f);
            machine->Loop(0.1f);
            EXPECT_EQ(machine->curState.Get(), a);  // idle until something forces it on
            EXPECT_EQ(a->stateEnds, 3);
            // OnNext gets past the state that refused NextState(false, 1) above, so a manual
            // machine can be moved on by it.
            machine->OnNext();
            EXPECT_EQ(machine->curState.Get(), b);
        }
        GameObject::Destroy(&machine->gameObject());
        Frames(1);
    }
}

TEST_F(StateMachineTest, GameStateMgrTicksTheGameMachineThenTheRoundMachine) {
    auto* gameMachine = Build({"G"});
    // Both machines write to the fixture's one journal, which is what makes their relative order
    // visible: both ticks come before either begin.
    auto* roundMachine = Build<Probe, game::RoundStateController>({"R"});
    Ticker(gameMachine, roundMachine)->Init();
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("0 G.Enter", "0 R.Enter", "1 G.Loop=false", "1 R.Loop=false", "1 G.Begin",
                                     "1 R.Begin"));
}

TEST_F(StateMachineTest, EveryControllerIsAutomaticFromConstruction) {
    // Neither Init nor a frame runs, so the flag can come from construction alone.
    GameObject* o = GameObject::Create("o");
    EXPECT_TRUE(o->AddComponent<GameStateController>()->isAuto);
    EXPECT_TRUE(o->AddComponent<game::RoundStateController>()->isAuto);
    EXPECT_TRUE(o->AddComponent<game::RoleStateController>()->isAuto);
}

}  // namespace
