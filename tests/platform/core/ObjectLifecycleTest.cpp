// Lifecycle and ownership rules of scene objects and components.
#include <gmock/gmock.h>

#include <functional>

#include "platform/Coroutine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::Ref;
using ::testing::ElementsAre;
using wktest::Recorder;

// Drives the engine frame by frame and checks when component callbacks run, when objects really go
// away, and what handles, lookups, transforms, scenes and prefabs show at each point. Several
// tests attach Recorder components, which append lines such as "a.Awake" to the shared journal;
// the whole list is compared, so order and absence both count. Destroy without a delay only marks
// an object, and a frame must pass before its Ref handles turn empty. The scene and prefab tests
// build their own engine instead of using the fixture.
class ObjectLifecycle : public wktest::EngineTest {
protected:
    std::vector<std::string> journal;
};

TEST_F(ObjectLifecycle, AwakeAtOnceStartBeforeFirstUpdateThenUpdates) {
    auto* o = GameObject::Create("a");
    o->AddComponent<Recorder>(&journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"));
}

TEST_F(ObjectLifecycle, ComponentCreatedDuringUpdateWaitsForNextFrame) {
    auto* host = GameObject::Create("host");
    auto* rec = host->AddComponent<Recorder>(&journal, "host");
    bool made = false;
    rec->onUpdate = [&] {
        // Without this guard the second frame would create another object and put its Awake and
        // OnEnable into the compared journal.
        if (made) return;
        made = true;
        GameObject::Create("late")->AddComponent<Recorder>(&journal, "late");
    };
    Frames(1);
    journal.clear();
    Frames(1);
    // The Start of the new component comes before the Update of the older host, so pending starts
    // are handled ahead of the frame's updates and not next to each component's own first Update.
    EXPECT_THAT(journal, ElementsAre("late.Start", "host.Update", "late.Update"));
}

TEST_F(ObjectLifecycle, DestructionIsDeferredToEndOfFrameAndHandlesGoAbsent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    parent->AddComponent<Recorder>(&journal, "p");
    child->AddComponent<Recorder>(&journal, "c");
    Ref<GameObject> parentRef(parent), childRef(child);
    Frames(1);
    journal.clear();

    GameObject::Destroy(parent);
    // Still there until the frame ends, but no longer updated or found.
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(parent->IsDestroying());
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Only the parent was destroyed, yet the child goes too, after both callbacks of its parent.
    // No Update line appears although a frame ran.
    EXPECT_THAT(journal, ElementsAre("p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"));
}

TEST_F(ObjectLifecycle, DestroyingTwiceOrFromOnDestroyIsSafe) {
    struct Chain : platform::Component {
        Ref<GameObject> other;
        // Destroys b while the teardown of a is running. The test allows a single frame for both,
        // so the teardown has to pick up requests made during itself.
        void OnDestroy() override { GameObject::Destroy(other.Get()); }
    };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->AddComponent<Chain>()->other = b;
    Ref<GameObject> ra(a), rb(b);
    GameObject::Destroy(a);
    GameObject::Destroy(a);
    Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
}

TEST_F(ObjectLifecycle, DestroyingOneComponentKeepsItsObject) {
    auto* o = GameObject::Create("o");
    auto* rec = o->AddComponent<Recorder>(&journal, "r");
    Ref<platform::Component> ref(rec);
    GameObject::Destroy(rec);
    // The component is hidden from lookups before the frame that frees it. It never saw a frame
    // alive, so the journal below has no Start.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("o"), o);
    EXPECT_THAT(journal, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"));
}

TEST_F(ObjectLifecycle, DelayedDestroyWaitsItsSeconds) {
    Ref<GameObject> o(GameObject::Create("o"));
    GameObject::Destroy(o.Get(), 0.5f);
    // With frames of 1/60 s, 29 frames are 0.483 s, just short of 0.5 s, and 31 are 0.517 s.
    // Checking on both sides of frame 30 keeps float rounding from deciding the result.
    Frames(29);
    EXPECT_TRUE(o);
    Frames(2);
    EXPECT_FALSE(o);
}

TEST_F(ObjectLifecycle, InactiveObjectsNeitherStartNorUpdate) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    parent->SetActive(false);
    // Awake runs even under an inactive parent; OnEnable, Start and Update are held back until the
    // parent is switched on.
    child->AddComponent<Recorder>(&journal, "c");
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("c.Awake"));
    parent->SetActive(true);
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update"));
    journal.clear();
    parent->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("c.OnDisable"));
}

TEST_F(ObjectLifecycle, FindByNameAndPath) {
    auto* canvas = GameObject::Create("Canvas");
    auto* top = GameObject::Create("Top", &canvas->transform());
    auto* coin = GameObject::Create("Coin", &top->transform());
    EXPECT_EQ(GameObject::Find("Coin"), coin);
    EXPECT_EQ(GameObject::Find("Canvas/Top/Coin"), coin);
    EXPECT_EQ(GameObject::Find("Top/Coin"), nullptr);  // a path starts at the top level
    EXPECT_EQ(canvas->transform().Find("Top/Coin"), &coin->transform());
    top->SetActive(false);
    EXPECT_EQ(GameObject::Find("Coin"), nullptr);
    EXPECT_EQ(canvas->transform().Find("Top/Coin"), &coin->transform());  // children are reachable when inactive
}

TEST_F(ObjectLifecycle, WorldTransformComposesThroughParents) {
    auto* parent = GameObject::Create("parent");
    parent->transform().localPosition = {10, 0};
    parent->transform().localScale = {2, 2, 1};
    parent->transform().localEulerAngles = {0, 0, 90};
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().localPosition = {1, 0};
    // Local (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then shifted by the
    // parent's (10, 0) to (10, 2). Another order of these steps would give another point.
    const auto p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // Needs the inverse of the same steps: world (0, 0) becomes local (0, 5), since (0, 5) doubled
    // and turned is (-10, 0), which cancels the parent's offset.
    child->transform().SetPosition({0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-4);
    // Moving to another parent keeps the world position.
    auto* other = GameObject::Create("other");
    other->transform().localPosition = {3, 3};
    child->transform().SetParent(&other->transform());
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().localPosition.x, -3, 1e-4);
}

TEST_F(ObjectLifecycle, SequencesDieWithTheirOwner) {
    struct Walker : platform::Component {
        int steps = 0;
        platform::Coroutine Walk() {
            for (;;) {
                ++steps;
                co_await platform::NextFrame{};
            }
        }
    };
    auto* o = GameObject::Create("o");
    auto* w = o->AddComponent<Walker>();
    w->StartCoroutine(w->Walk());
    // Points into the component, so it may be read only until the object is destroyed.
    int* counter = &w->steps;
    Frames(3);
    // The body runs up to its first co_await inside StartCoroutine, which makes 1, and each of the
    // three frames resumes it once: 1 + 3 = 4.
    EXPECT_EQ(*counter, 4);
    GameObject::Destroy(o);
    Frames(3);
    EXPECT_EQ(engine->coroutines().Count(), 0u);
}

TEST_F(ObjectLifecycle, InvokeAndCancel) {
    auto* o = GameObject::Create("o");
    auto* rec = o->AddComponent<Recorder>(&journal, "r");
    int calls = 0;
    rec->InvokeRepeating("tick", 0.1f, 0.1f, [&] { ++calls; });
    rec->Invoke("once", 0.05f, [&] { calls += 100; });
    Frames(60);
    EXPECT_TRUE(rec->IsInvoking("tick"));
    // The single call adds 100 and each tick adds 1. In 60 frames of 1/60 s ticks fall due at 0.1,
    // 0.2 and so on; the tenth lands on the very edge of 1.0 s, so only nine are demanded: 100 +
    // 9.
    EXPECT_GE(calls, 109);
    rec->CancelInvoke("tick");
    const int before = calls;
    Frames(30);
    EXPECT_EQ(calls, before);
}

TEST(Scenes, LoadReplacesObjectsButKeepsSurvivorsAndHeldBackActivationWaits) {
    platform::Engine engine(platform::MakeHeadlessBackend());
    platform::SceneManager::RegisterScene("TestA", [](platform::Scene&) { GameObject::Create("fromA"); });
    platform::SceneManager::RegisterScene("TestB", [](platform::Scene&) { GameObject::Create("fromB"); });
    engine.scenes().LoadScene("TestA");
    engine.Step(1 / 60.f);
    ASSERT_NE(GameObject::Find("fromA"), nullptr);
    auto* keep = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keep);

    auto load = engine.scenes().LoadSceneAsync("TestB");
    // Holds the load at 0.9 for all ten steps with the old scene still in place; once it is
    // released, a single step swaps the scenes.
    load->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i) engine.Step(1 / 60.f);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(GameObject::Find("fromA"), nullptr);
    load->allowSceneActivation = true;
    engine.Step(1 / 60.f);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(GameObject::Find("fromA"), nullptr);
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keep);
    EXPECT_EQ(engine.scenes().active().name(), "TestB");
}

TEST(Prefabs, InstantiateByPathOrLogTheMissingOne) {
    platform::Engine engine(platform::MakeHeadlessBackend());
    platform::Prefabs::Register("Prefabs/Test/Thing", [](platform::Transform* parent) {
        auto* o = GameObject::Create("Thing", parent);
        GameObject::Create("Child", &o->transform());
        return o;
    });
    auto* holder = GameObject::Create("holder");
    auto* thing = platform::Prefabs::Instantiate("Prefabs/Test/Thing", {1, 2, 0}, &holder->transform());
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->transform().parent(), &holder->transform());
    EXPECT_EQ(thing->transform().position(), platform::Vec3(1, 2, 0));
    EXPECT_EQ(platform::Prefabs::Instantiate("Prefabs/Test/None"), nullptr);
    EXPECT_TRUE(platform::Log::Contains("no template: Prefabs/Test/None"));
}

TEST_F(ObjectLifecycle, AHandleToADestroyedObjectStaysEmptyWhenAnotherObjectTakesItsPlace) {
    auto* first = GameObject::Create("first");
    const Ref<GameObject> ref(first);
    GameObject::Destroy(first);
    Frames(1);
    EXPECT_FALSE(ref);
    // New objects may get the freed slot of the life table (and the freed memory): the old handle stays empty.
    std::vector<Ref<GameObject>> later;
    // Eight creations make reuse of the freed slot likely; the handle must tell lives apart by
    // more than slot or address.
    for (int i = 0; i < 8; ++i) later.emplace_back(GameObject::Create("later"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    for (const auto& r : later) EXPECT_TRUE(r);
}

TEST_F(ObjectLifecycle, ActiveInHierarchyFollowsFlagsAndParents) {
    auto* top = GameObject::Create("top");
    auto* mid = GameObject::Create("mid", &top->transform());
    auto* leaf = GameObject::Create("leaf", &mid->transform());
    auto* away = GameObject::Create("away");
    struct Case {
        const char* what;
        std::function<void()> change;
        bool mid, leaf;
    };
    // The rows build on each other, so their order matters. "leaf off while hidden" changes
    // nothing visible at first, but in "top on" mid returns and leaf does not, because its own
    // flag was cleared meanwhile.
    const Case cases[] = {
        {"top off", [&] { top->SetActive(false); }, false, false},
        {"leaf off while hidden", [&] { leaf->SetActive(false); }, false, false},
        {"top on", [&] { top->SetActive(true); }, true, false},
        {"leaf on", [&] { leaf->SetActive(true); }, true, true},
        {"away off", [&] { away->SetActive(false); }, true, true},
        {"mid under away", [&] { mid->transform().SetParent(&away->transform()); }, false, false},
        {"mid back to the top", [&] { mid->transform().SetParent(&top->transform()); }, true, true},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(mid->activeInHierarchy(), c.mid) << c.what;
        EXPECT_EQ(leaf->activeInHierarchy(), c.leaf) << c.what;
    }
}
