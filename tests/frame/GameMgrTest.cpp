// The central manager's tick lists, pause and the two singleton bases.
#include <gmock/gmock.h>

#include <stdexcept>

#include "frame/GameMgr.h"
#include "frame/GameStateMgr.h"
#include "frame/MonoSingletonInPrefab.h"
#include "platform/TransformTweens.h"
#include "support/EngineFixture.h"

using game::GameMgr;
using platform::GameObject;

namespace {
// A scene manager that counts its ticks.
class Counter : public game::MonoSingletonInPrefab<Counter> {
public:
    // Ticks per frame, per tenth of a second and per second. The three are counted apart because
    // GameMgr keeps a list for each.
    int loops = 0, loops01 = 0, loops1 = 0;
    float lastT = 0;
    std::function<void()> onLoop;
    bool Loop(float t) override {
        ++loops;
        lastT = t;
        // Runs after the counters are updated, so a tick whose callback throws has still been
        // counted.
        if (onLoop) onLoop();
        return true;
    }
    bool Loop_01() override { return ++loops01, true; }
    bool Loop_1() override { return ++loops1, true; }
};

// A second class is needed because the singleton base answers per type, and Counter already holds
// its own instance.
class Other : public game::MonoSingletonInPrefab<Other> {
public:
    // Stays null until a test sets it; ticks before that are not recorded.
    std::vector<std::string>* order = nullptr;
    bool Loop(float) override {
        if (order) order->push_back("other");
        return true;
    }
};

class FrameTest : public wktest::EngineTest {
protected:
    void SetUp() override {
        // GameMgr keeps static state that outlives an engine, such as isDelete, so it is reset
        // before the new engine starts.
        GameMgr::ResetForNewEngine();
        GameMgr::loadOnCreate = false;
        EngineTest::SetUp();
    }
    void TearDown() override {
        // The engine goes first: destroying its GameMgr sets isDelete again, and the reset
        // afterwards clears that for the next test.
        EngineTest::TearDown();
        GameMgr::ResetForNewEngine();
    }
    Counter* MakeCounter() { return GameObject::Create("counter")->AddComponent<Counter>(); }
};
}  // namespace

TEST_F(FrameTest, GetMeCreatesOneSurvivingInstanceNamedAfterItsClass) {
    GameMgr* a = GameMgr::GetMe();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GameMgr::GetMe(), a);
    EXPECT_EQ(a->gameObject().name, "GameMgr");
    EXPECT_EQ(&a->gameObject().transform().gameObject(), GameObject::Find("GameMgr"));
}

TEST_F(FrameTest, AfterDestructionAtExitGetMeAnswersNoneAndCreatesNothing) {
    ASSERT_NE(GameMgr::GetMe(), nullptr);
    engine.reset();
    EXPECT_TRUE(GameMgr::isDelete);
    // With a new engine running, an instance could be created again, so the null below comes from
    // isDelete and not from a missing engine.
    engine = std::make_unique<platform::Engine>(platform::MakeHeadlessBackend());
    EXPECT_EQ(GameMgr::GetMe(), nullptr);
    EXPECT_EQ(GameObject::Find("GameMgr"), nullptr);
}

TEST_F(FrameTest, PrefabManagerIsAbsentBeforeCreationAndRegistersAtStart) {
    // Unlike GameMgr, asking for a prefab manager never creates one; it has to be placed in the
    // scene.
    EXPECT_EQ(Counter::GetMe(), nullptr);
    Counter* c = MakeCounter();
    EXPECT_EQ(Counter::GetMe(), c);
    Frames(1);  // start registers, GameMgr is created on the way
    ASSERT_NE(GameMgr::Existing(), nullptr);
    EXPECT_EQ(GameMgr::GetMe()->loops.size(), 1u);
    Frames(3);
    EXPECT_GE(c->loops, 3);
    EXPECT_FLOAT_EQ(c->lastT, 1.0f / 60.0f);
}

TEST_F(FrameTest, DestroyedManagerLeavesNoCallbackAndReadsAsAbsent) {
    Counter* c = MakeCounter();
    Frames(1);
    GameObject::Destroy(&c->gameObject());
    // The removal takes effect within this frame. GameMgr itself stays, so its lists can be
    // checked afterwards.
    Frames(1);
    auto* mgr = GameMgr::GetMe();
    EXPECT_TRUE(mgr->loops.empty());
    EXPECT_TRUE(mgr->loops01.empty());
    EXPECT_TRUE(mgr->loops1.empty());
    EXPECT_EQ(Counter::GetMe(), nullptr);
}

TEST_F(FrameTest, TicksRunInRegistrationOrder) {
    std::vector<std::string> order;
    Counter* c = MakeCounter();
    c->onLoop = [&] { order.push_back("counter"); };
    GameObject::Create("other")->AddComponent<Other>()->order = &order;
    Frames(1);
    // The frame that registers the two may already tick them, so its entries are dropped and the
    // direct call below gives one round only.
    order.clear();
    GameMgr::GetMe()->Loop(0.5f);
    EXPECT_THAT(order, ::testing::ElementsAre("counter", "other"));
}

TEST_F(FrameTest, PauseStopsAllThreeListsAndLostTicksAreNotMadeUp) {
    Counter* c = MakeCounter();
    Frames(1);
    auto* mgr = GameMgr::GetMe();
    Frames(60);  // one second
    const int loopsBefore = c->loops, tenthsBefore = c->loops01, secondsBefore = c->loops1;
    // A lower bound, since adding up sixtieths of a second in floats may cross a tenth one frame
    // late.
    EXPECT_GE(tenthsBefore, 9);
    EXPECT_EQ(secondsBefore, 1);

    mgr->isPause = true;
    // Even a direct call is refused during a pause, and its result tells the caller so.
    EXPECT_FALSE(mgr->Loop(0.1f));
    // Two seconds, which would owe about twenty tenth ticks and two second ticks if paused time
    // were collected.
    Frames(120);
    EXPECT_EQ(c->loops, loopsBefore);
    EXPECT_EQ(c->loops01, tenthsBefore);
    EXPECT_EQ(c->loops1, secondsBefore);

    mgr->isPause = false;
    Frames(1);
    EXPECT_EQ(c->loops, loopsBefore + 1);
    EXPECT_FLOAT_EQ(c->lastT, 1.0f / 60.0f);  // only this frame's time
    // At most one tenth tick may fall due, from the part of a tenth left over before the pause
    // plus this one frame.
    EXPECT_LE(c->loops01, tenthsBefore + 1);
    EXPECT_EQ(c->loops1, secondsBefore);
}

TEST_F(FrameTest, ExceptionEndsOneDispatchOnly) {
    Counter* first = MakeCounter();
    std::vector<std::string> order;
    GameObject::Create("other")->AddComponent<Other>()->order = &order;
    Frames(1);
    bool thrown = false;
    // Set after the starting frame, so the exception is met only by the direct call, and the flag
    // limits it to one throw.
    first->onLoop = [&] {
        if (!thrown) {
            thrown = true;
            throw std::runtime_error("boom");
        }
    };
    order.clear();
    EXPECT_THROW(GameMgr::GetMe()->Loop(0.1f), std::runtime_error);
    // Other was registered later, so the exception leaves Loop before its turn. The list survives,
    // and the next call reaches both again.
    EXPECT_TRUE(order.empty());
    GameMgr::GetMe()->Loop(0.1f);
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(FrameTest, GameStateMgrTicksGameThenRound) {
    struct Machine : game::IStateMachine {
        std::vector<std::string>* order;
        std::string name;
        Machine(std::vector<std::string>* o, std::string n) : order(o), name(std::move(n)) {}
        void Init() override { order->push_back(name + ".Init"); }
        void Loop(float) override { order->push_back(name + ".Loop"); }
    };
    std::vector<std::string> order;
    Machine game(&order, "game"), round(&order, "round");
    auto* mgr = GameObject::Create("GameStateMgr")->AddComponent<game::GameStateMgr>();
    mgr->game = &game;
    mgr->round = &round;
    // Init is called by hand and runs both machines at once; their Loop comes from the frame
    // below, in the same game-then-round order.
    mgr->Init();
    Frames(1);
    EXPECT_THAT(order, ::testing::ElementsAre("game.Init", "round.Init", "game.Loop", "round.Loop"));
}

TEST_F(FrameTest, EngineClockWorkGoesOnWhileTheGameIsPaused) {
    Counter* c = MakeCounter();
    Frames(1);
    GameMgr::GetMe()->isPause = true;
    const int loops = c->loops;

    auto* mover = GameObject::Create("mover");
    bool arrived = false;
    platform::DoMove(mover->transform(), {6, 0, 0}, 0.5f).OnComplete([&] { arrived = true; });
    int invoked = 0;
    c->Invoke("later", 0.2f, [&] { ++invoked; });
    // 40 frames are about 0.67 seconds, enough for both the 0.5 second move and the 0.2 second
    // call. Both run on the engine's own clock, so isPause does not hold them back.
    Frames(40);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(mover->transform().position().x, 6);
    EXPECT_EQ(invoked, 1);
    EXPECT_EQ(c->loops, loops);
}
