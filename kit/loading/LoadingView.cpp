/*
 * Lowers and lifts the loading curtain with coroutines that play a clip and wait for its length.
 * Show, OnClose and ChangeScene each stop the sequence held in _running before starting their own,
 * so the newest request wins. EnsureCurtain makes the curtain on first need and reuses it
 * afterwards. _busy is set when either sequence starts and cleared at the end of the opening, so
 * it stays set while the curtain is down between two scenes.
 */
#include "kit/loading/LoadingView.h"

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

namespace {
constexpr float kOffscreen = 2000;  // canvas units above the screen: the lifted curtain

std::shared_ptr<const platform::AnimatorController> CurtainController() {
    static const std::shared_ptr<const platform::AnimatorController> controller = [] {
        auto clip = [](const char* name, float length, float fromY, float toY, platform::Ease ease) {
            auto c = std::make_shared<platform::AnimationClip>();
            c->name = name;
            c->length = length;
            c->position = {{0, {0, fromY, 0}, ease}, {length, {0, toY, 0}, platform::Ease::Linear}};
            c->Normalize();
            return std::shared_ptr<const platform::AnimationClip>(std::move(c));
        };
        // The lift starts slowly and speeds up, while the closing starts fast and settles gently.
        // They run between the same two heights in opposite directions.
        auto open = clip("Loading Animation", 0.6f, 0, kOffscreen, platform::Ease::InCubic);
        auto close = clip("Loading Animation2", 0.5f, kOffscreen, 0, platform::Ease::OutCubic);
        auto hold = clip("Loading Animation3", 0.4f, 0, 0, platform::Ease::Linear);
        auto c = std::make_shared<platform::AnimatorController>();
        c->name = "Loading";
        for (const auto& k : {open, close, hold}) c->states.push_back({k->name, k->name, k, 1, ""});
        // The order matters: the sequences ask for lengths by index, where 0 is the lift (0.6 s),
        // 1 the closing (0.5 s) and 2 the hold (0.4 s).
        c->clipOrder = {open->name, close->name, hold->name};
        c->clips = {open, close, hold};
        // Until a sequence plays something else, the curtain rests at height 0, covering the
        // screen.
        c->defaultState = hold->name;
        return std::shared_ptr<const platform::AnimatorController>(std::move(c));
    }();
    return controller;
}
}  // namespace

void LoadingView::Awake() {
    auto* canvas = gameObject().AddComponent<platform::Canvas>();
    canvas->referenceResolution = {720, 1280};
    canvas->sortingOrder = 1000;  // above every scene's interface
}

GameObject* LoadingView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "Loading");
    auto* face = root->AddComponent<platform::Image>();
    face->color = platform::Color::Rgb(0x141A24);
    face->raycastTarget = false;  // a picture over the screen: the scene under it keeps its taps, as it always has
    // The band spans -56 to -64, which is 16 units below the lower edge of the text at -40.
    MakeImage(&root->transform(), "Band", {720, 8}, {0, -60}, platform::Color::Rgb(0xD9A441))->raycastTarget = false;
    MakeText(&root->transform(), "Text", "加载中…", {600, 80}, {0, 0}, 40, platform::Color::Rgb(0xFFE08A));
    auto* animator = root->AddComponent<platform::Animator>();
    animator->SetController(CurtainController());
    return root;
}

GameObject* LoadingView::EnsureCurtain() {
    // The handle is empty before the first use and also if the curtain has been destroyed; either
    // way the animator's handle is renewed with it.
    if (!_curtain) {
        GameObject* curtain = platform::Prefabs::Instantiate("Prefabs/Ui/Loading", &transform());
        if (!curtain) return nullptr;
        _curtain = platform::Ref<GameObject>(curtain);
        controller = platform::Ref<platform::Animator>(curtain->GetComponent<platform::Animator>());
    }
    // OpenSequence switches the curtain off when it finishes, so a reused one has to be switched
    // on again.
    _curtain->SetActive(true);
    _curtain->transform().SetAsLastSibling();
    return _curtain.Get();
}

void LoadingView::Show() {
    if (!EnsureCurtain()) {
        // Without a curtain the scene is shown at once.
        if (auto cb = std::exchange(callback, {})) cb();
        return;
    }
    // Two sequences at once would both drive the animator. A closing stopped here does not go on
    // to run its `done`.
    if (_running) StopCoroutine(_running);
    _running = StartCoroutine(OpenSequence());
}

// With an animator, the curtain holds for 0.4 s, then `callback` runs as the lift begins, and
// about 1.0 s after the start _busy clears. Without one there is no wait at all.
platform::Coroutine LoadingView::OpenSequence() {
    _busy = true;
    if (controller) {
        controller->Play("Loading Animation3");
        co_await platform::Seconds{controller->GetClipLength(2)};
        controller->Play("Loading Animation");
    }
    if (auto cb = std::exchange(callback, {})) cb();
    // The handle is tested again because the callback that has just run may have removed the
    // curtain.
    if (controller) co_await platform::Seconds{controller->GetClipLength(0)};
    _busy = false;
    // The lift leaves the curtain off the screen: it gives that back, so the next closing comes down over it.
    if (platform::Animator* a = controller.Get()) a->RestorePose();
    if (_curtain) _curtain->SetActive(false);
}

platform::Coroutine LoadingView::CloseSequence() {
    _busy = true;
    // With no curtain or animator this ends at once, so CloseThen and CloseAndActivate carry on
    // without a wait and the scene change still happens.
    if (!EnsureCurtain() || !controller) co_return;
    controller->Play("Loading Animation2");
    co_await platform::Seconds{controller->GetClipLength(1)};
    controller->Play("Loading Animation3");
}

// `done` is taken by value so that it lives in the coroutine while the closing is awaited.
platform::Coroutine LoadingView::CloseThen(std::function<void()> done) {
    co_await CloseSequence();
    if (done) done();
}

void LoadingView::OnClose(std::function<void()> done) {
    if (_running) StopCoroutine(_running);
    _running = StartCoroutine(CloseThen(std::move(done)));
}

platform::Coroutine LoadingView::CloseAndActivate(std::shared_ptr<platform::SceneLoad> load) {
    co_await CloseSequence();
    load->allowSceneActivation = true;
}

std::shared_ptr<platform::SceneLoad> LoadingView::ChangeScene(const std::string& sceneName) {
    auto load = platform::Engine::Get().scenes().LoadSceneAsync(sceneName);
    // Set before the curtain starts down, so a scene that loads quickly cannot appear before it is
    // covered.
    load->allowSceneActivation = false;
    if (_running) StopCoroutine(_running);
    _running = StartCoroutine(CloseAndActivate(load));
    return load;
}

}  // namespace game
