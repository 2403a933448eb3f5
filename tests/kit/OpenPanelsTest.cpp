// The list of open panels: after every change to the scenes it answers what a search of the scenes answers,
// in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/SceneManager.h"
#include "kit/framework/OpenPanels.h"
#include "support/EngineFixture.h"

namespace {

using game::OpenPanels;
using platform::GameObject;

// A panel type and one derived from it: a search for TestPanel has to find both kinds, a search
// for SubPanel just its own. OpenPanelsTest opens a mix of them, so the list is checked for base
// and derived lookups.
class TestPanel : public game::Panel<platform::Component> {};
class SubPanel : public TestPanel {};

// The names of the objects carrying a T, as a depth-first search of the active scene and then of the kept
// objects meets them (active objects only, nothing being destroyed).
template <class T>
std::vector<std::string> Searched(platform::Engine& engine) {
    // Both searches add to this one vector, scene first and kept objects second. That order is the
    // reference the list is compared with.
    std::vector<T*> found;
    engine.scenes().active().root().GetComponentsInChildren<T>(found);
    engine.scenes().persistentRoot().GetComponentsInChildren<T>(found);
    std::vector<std::string> names;
    // A destroyed object stays in the tree until the frame ends, so the search still meets it.
    // Without this filter the step that destroys `a` would still show it here.
    for (T* t : found)
        if (!t->IsDestroying()) names.push_back(t->gameObject().name);
    return names;
}

// Names instead of pointers, in the order FindAll gives them, so the result compares directly with
// Searched and a failed check prints readable text.
template <class T>
std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (T* t : OpenPanels::FindAll<T>()) names.push_back(t->gameObject().name);
    return names;
}

class OpenPanelsTest : public wktest::EngineTest {
protected:
    // With no parent the object starts at the top of the active scene. The panel is added after
    // the object has its place, so a hidden parent is already in effect when the panel arrives.
    GameObject* Open(const std::string& name, GameObject* parent = nullptr, bool sub = false) {
        GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
        if (sub)
            object->AddComponent<SubPanel>();
        else
            object->AddComponent<TestPanel>();
        return object;
    }
};

// The steps work on one growing tree and each starts from what the former left, so they can't be
// reordered or run alone. A new step in the middle changes the expected names of those after it.
TEST_F(OpenPanelsTest, AnswersWhatASearchOfTheScenesAnswersInTheSameOrder) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
    GameObject* kept = nullptr;
    // `expected` is written by hand next to the comparison with the search, since list and search
    // could otherwise agree on the same wrong answer.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // The lambdas capture by reference because a, b, c and kept are still null here and get their
    // objects only when their step runs.
    const std::vector<Step> steps = {
        {"one panel", [&] { a = Open("a", canvas); }, {"a"}},
        {"a second one after it", [&] { b = Open("b", canvas, true); }, {"a", "b"}},
        {"moved before the first", [&] { b->transform().SetAsFirstSibling(); }, {"b", "a"}},
        {"a panel inside a panel", [&] { c = Open("c", a); }, {"b", "a", "c"}},
        {"a kept panel comes after the scene's", [&] {
             // Being first sibling moves it to the front of the kept objects only. It still comes
             // last in the answer, because the scene is searched before them.
             kept = Open("kept");
             GameObject::DontDestroyOnLoad(kept);
             kept->transform().SetAsFirstSibling();
         }, {"b", "a", "c", "kept"}},
        {"a hidden parent hides its panels", [&] { a->SetActive(false); }, {"b", "kept"}},
        {"shown again", [&] { a->SetActive(true); }, {"b", "a", "c", "kept"}},
        {"a panel on a hidden object opens hidden", [&] {
             GameObject* hidden = GameObject::Create("hidden", &canvas->transform());
             // Hidden before the panel is added, so the panel is never active and must not enter
             // the answer at any moment.
             hidden->SetActive(false);
             Open("d", hidden);
         }, {"b", "a", "c", "kept"}},
        {"a panel marked for destruction is skipped at once", [&] { GameObject::Destroy(a); }, {"b", "kept"}},
        {"and gone after the frame", [&] { Frames(1); }, {"b", "kept"}},
        {"a panel component destroyed on its own", [&] { GameObject::Destroy(b->GetComponent<SubPanel>()); }, {"kept"}},
        {"moved under the canvas", [&] { kept->transform().SetParent(&canvas->transform()); }, {"kept"}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Listed<TestPanel>(), Searched<TestPanel>(*engine)) << step.what;
        EXPECT_EQ(Listed<TestPanel>(), step.expected) << step.what;
        EXPECT_EQ(Listed<SubPanel>(), Searched<SubPanel>(*engine)) << step.what;
        // Find has to agree with the front of the full list, so the order matters to callers that
        // ask for one panel as well.
        const TestPanel* first = OpenPanels::Find<TestPanel>();
        EXPECT_EQ(first ? first->gameObject().name : "", step.expected.empty() ? "" : step.expected.front())
            << step.what;
    }
}

TEST_F(OpenPanelsTest, ASceneChangeClosesTheScenesPanelsAndKeepsTheKeptOnes) {
    // The new scene builds nothing, so whatever is listed after the change must have survived it.
    platform::SceneManager::RegisterScene("OpenPanelsEmpty", [](platform::Scene&) {});
    Open("scene");
    GameObject* kept = Open("kept");
    GameObject::DontDestroyOnLoad(kept);
    // The result is looked at after one frame, which gives the scene change time to take place and
    // the old objects time to go.
    engine->scenes().LoadScene("OpenPanelsEmpty");
    Frames(1);
    EXPECT_EQ(Listed<TestPanel>(), std::vector<std::string>{"kept"});
    // Destroying the engine takes the kept panel with it. The list is reached through static calls
    // and outlives the engine, so it must not hold on to the dead panel.
    engine.reset();
    EXPECT_EQ(OpenPanels::Find<TestPanel>(), nullptr);
}

}  // namespace
