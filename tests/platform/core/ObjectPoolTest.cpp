// The object pool: a destroyed object of a pool comes back as a new object, with the lifecycle of one.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::ObjectPool;
using platform::Ref;
using ::testing::ElementsAre;
using wktest::Recorder;

namespace {

// Checks that an object taken from the pool and then destroyed is kept and handed out again, and
// when it is freed instead. SetUp registers a template under one path, then makes the pool and a
// holder; Take either runs the template, which raises built, or revives a retired object.
// Destruction is deferred to the end of a frame, so the tests step frames between Destroy and the
// next look at the pool. The template puts recorders on both parent and child, and the shared
// journal shows the callbacks of each life.
constexpr const char* Path = "Prefabs/Test/Pooled";

class ObjectPoolTest : public wktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Prefabs::Register(Path, [this](platform::Transform* parent) {
            auto* o = GameObject::Create("Pooled", parent);
            o->AddComponent<Recorder>(&journal, "p");
            GameObject::Create("Child", &o->transform())->AddComponent<Recorder>(&journal, "c");
            ++built;
            return o;
        });
        pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
        holder = GameObject::Create("holder");
    }
    // An object of the pool that has been destroyed and handed back.
    GameObject* Retired() {
        // The first frame lets Start run, the second carries out the destruction. The returned
        // pointer is only good for comparing addresses until Take hands the object out again.
        GameObject* o = ObjectPool::Take(Path, &holder->transform());
        Frames(1);
        GameObject::Destroy(o);
        Frames(1);
        journal.clear();
        return o;
    }

    std::vector<std::string> journal;
    // Runs of the template; it stays the same when Take revives an object.
    int built = 0;
    ObjectPool* pool = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(ObjectPoolTest, ADestroyedObjectComesBackAsANewOneWithTheLifecycleOfANewOne) {
    GameObject* first = ObjectPool::Take(Path, &holder->transform());
    const Ref<GameObject> old(first);
    const Ref<Recorder> oldPart(first->GetComponent<Recorder>());
    Frames(1);
    GameObject::Destroy(first, 0.5f);
    Frames(40);
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldPart);
    EXPECT_EQ(holder->transform().childCount(), 0);
    EXPECT_EQ(pool->RetiredCount(Path), 1u);
    // A superset check, because the Awake, Start and Update lines of the first life are in the
    // journal as well.
    EXPECT_THAT(journal, ::testing::IsSupersetOf({"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));

    // Occupies index 0, so the revived object has to be appended at index 1 and cannot pass by
    // slipping back into its old place.
    GameObject::Create("sibling", &holder->transform());
    journal.clear();
    GameObject* again = ObjectPool::Take(Path, &holder->transform());
    EXPECT_EQ(again, first);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(pool->RetiredCount(Path), 0u);
    // New lives: the old handles stay absent and are not equal to new ones at the same address.
    EXPECT_FALSE(old);
    const Ref<GameObject> now(again);
    EXPECT_TRUE(now);
    EXPECT_FALSE(now == old);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_FALSE(again->IsDestroying());
    EXPECT_EQ(again->transform().GetSiblingIndex(), 1);  // last, as a new object
    // OnReuse reaches both components of the tree before the first Awake; after that the order is
    // that of a fresh object, parent before child.
    EXPECT_THAT(journal, ElementsAre("p.OnReuse", "c.OnReuse", "p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    journal.clear();
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("p.Start", "c.Start", "p.Update", "c.Update"));
}

TEST_F(ObjectPoolTest, AnObjectIsFreedInsteadWhenItsPoolGoesOrItsShapeChanged) {
    struct Case {
        const char* name;
        bool poolGoes;
        bool loseChild;
    };
    for (const Case& c : {Case{"pool destroyed with it", true, false}, Case{"lost a child", false, true}}) {
        SCOPED_TRACE(c.name);
        GameObject* shape = Retired();  // the first one back sets the shape
        GameObject* o = ObjectPool::Take(Path, &holder->transform());
        ASSERT_EQ(o, shape);
        GameObject* extra = ObjectPool::Take(Path, &holder->transform());  // built anew
        Frames(1);
        if (c.loseChild) {
            // The child has to be gone before extra itself is destroyed, or extra would go back
            // with its full shape.
            GameObject::Destroy(&extra->transform().GetChild(0)->gameObject());
            Frames(1);
        }
        GameObject::Destroy(extra);
        if (c.poolGoes) GameObject::Destroy(&pool->gameObject());
        Frames(1);
        if (c.poolGoes) {
            EXPECT_EQ(ObjectPool::Current(), nullptr);
            EXPECT_EQ(ObjectPool::Take(Path, nullptr)->name, "Pooled");  // straight from the template
            // The next round needs a living pool; the old pointer dangles by now.
            pool = GameObject::Create("Pool")->AddComponent<ObjectPool>();
        } else {
            EXPECT_EQ(pool->RetiredCount(Path), 0u);
        }
        GameObject::Destroy(o);
        Frames(1);
    }
}

TEST_F(ObjectPoolTest, ObjectsOfAPoolGoWithTheirScene) {
    platform::SceneManager::RegisterScene("PoolA", [this](platform::Scene&) {
        GameObject::Create("Pool")->AddComponent<ObjectPool>();
        GameObject* o = ObjectPool::Take(Path, nullptr);
        // With frames of 1/60 s, 0.1 s is about six frames, so the 20 frames below cover both the
        // load and the retirement.
        GameObject::Destroy(o, 0.1f);
    });
    platform::SceneManager::RegisterScene("PoolB", [](platform::Scene&) {});
    engine->scenes().LoadScene("PoolA");
    Frames(20);
    ObjectPool* scenePool = ObjectPool::Current();
    ASSERT_NE(scenePool, nullptr);
    EXPECT_EQ(scenePool->RetiredCount(Path), 1u);
    // The raw pointer cannot be asked once the scene is gone; the handle can.
    const Ref<ObjectPool> ref(scenePool);
    engine->scenes().LoadScene("PoolB");
    Frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ObjectPool::Current(), nullptr);
}

}  // namespace
