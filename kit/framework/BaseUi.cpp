/*
 * Keeps the lists of open interface parts and ticks them. A part joins its owner's list in
 * OnEnable and leaves it in OnDisable; the owner is the scene's UiMgr, or for a BaseView the
 * controller on its parent. Both registries walk their list through TickViews, but UiMgr stops at
 * the first part that answers false and passes that on, while BaseViewController disregards the
 * parts' answers. UiMgr also creates the interface root and builds panels from their templates.
 */
#include "kit/framework/BaseUi.h"

#include <algorithm>
#include <exception>

#include "frame/GameMgr.h"
#include "kit/framework/Language.h"
#include "platform/Log.h"
#include "platform/ScratchStack.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Screen.h"

namespace game {

using platform::GameObject;
using platform::Ref;

// ---- BaseUi -------------------------------------------------------------------------------

IViews* BaseUi::views() const { return platform::IsAlive(_viewsLife) ? _views : nullptr; }

// Moves the part from its old list to the new one. The owner's component is passed along because
// its life handle tells views() when the raw pointer may no longer be used. A disabled part is not
// listed yet; OnEnable does that later.
void BaseUi::SetViews(IViews* owner, const platform::Component* ownerComponent) {
    if (IViews* old = views(); old && old != owner) std::erase(old->Views(), Ref<BaseUi>(this));
    _views = owner;
    _viewsLife = ownerComponent ? ownerComponent->Life() : platform::WeakLife{};
    if (owner && isActiveAndEnabled()) OnEnable();
}

// Only the owner is stored here. OnEnable returns without listing the part when there is no owner,
// so this has to come first.
void BaseUi::Awake() {
    UiMgr* mgr = UiMgr::GetMe();
    _views = mgr;
    _viewsLife = mgr ? mgr->Life() : platform::WeakLife{};
}

void BaseUi::OnEnable() {
    IViews* owner = views();
    if (!owner) return;
    auto& list = owner->Views();
    const Ref<BaseUi> self(this);
    // SetViews calls OnEnable directly, so the part may be listed already; a second entry would
    // tick it twice in one walk.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
}

void BaseUi::OnDisable() {
    if (IViews* owner = views()) std::erase(owner->Views(), Ref<BaseUi>(this));
}

void BaseUi::OnReuse() { isDead = false; }

bool BaseUi::Loop(float) { return !isDead; }

bool TickViews(std::vector<Ref<BaseUi>>& parts, const std::function<bool(BaseUi&)>& tick) {
    static platform::ScratchStack<Ref<BaseUi>> snapshots;
    // Empty references are dropped from the real list first, so they do not pile up there.
    std::erase_if(parts, [](const Ref<BaseUi>& r) { return !r; });
    const auto lease = snapshots.Take();
    std::vector<Ref<BaseUi>>& snapshot = *lease;
    snapshot.assign(parts.begin(), parts.end());
    for (const Ref<BaseUi>& ref : snapshot) {
        BaseUi* part = ref.Get();
        if (!part || part->IsDestroying()) continue;
        // With A, B and C listed, if A's tick closes B, B is still in the snapshot but no longer
        // in the list, and the walk goes on to C.
        if (std::find(parts.begin(), parts.end(), ref) == parts.end()) continue;  // left during this walk
        if (!tick(*part)) return false;
    }
    return true;
}

// ---- UiMgr --------------------------------------------------------------------------------

bool UiMgr::Loop(float t) {
    // The base class is asked first; if it answers false, the parts are not ticked.
    if (!MonoSingletonInPrefab<UiMgr>::Loop(t)) return false;
    return TickViews(views, [t](BaseUi& part) { return part.Loop(t); });
}

bool UiMgr::Loop_01() {
    if (!MonoSingletonInPrefab<UiMgr>::Loop_01()) return false;
    return TickViews(views, [](BaseUi& part) { return part.Loop_01(); });
}

bool UiMgr::Loop_1() {
    if (!MonoSingletonInPrefab<UiMgr>::Loop_1()) return false;
    return TickViews(views, [](BaseUi& part) { return part.Loop_1(); });
}

UiMgr* UiMgr::CreateRoot(platform::Transform* parent) {
    GameObject* object = GameObject::Create("Canvas", parent);
    auto* canvas = object->AddComponent<platform::Canvas>();
    canvas->referenceResolution = {720, 1280};
    const auto screen = platform::Screen::size();
    // 0.5625 is 720 / 1280. A 1080 x 1920 screen has just this ratio and matches the width; 1920 x
    // 1080 gives about 1.78 and matches the height. A height of 0 falls back to the same ratio
    // instead of dividing by zero.
    const float aspect = screen.h > 0 ? float(screen.w) / float(screen.h) : 0.5625f;
    canvas->matchWidthOrHeight = aspect > 0.5625f ? 1.0f : 0.0f;
    canvas->Refresh();
    Language::ApplySetting();  // every scene's texts in the stored language
    return object->AddComponent<UiMgr>();
}

platform::Transform* UiMgr::Root() {
    // A UiMgr that is being destroyed is passed over, so new panels are not put under a root that
    // is going away.
    if (UiMgr* mgr = GetMe(); mgr && !mgr->IsDestroying()) return &mgr->transform();
    if (GameObject* canvas = GameObject::Find("Canvas")) return &canvas->transform();
    return nullptr;
}

GameObject* UiMgr::BuildObject(const std::string& typeName) {
    const std::string path = "Prefabs/Ui/" + typeName;
    UiMgr* mgr = GetMe();
    platform::Transform* parent = mgr ? &mgr->transform() : Root();
    try {
        GameObject* object = platform::Prefabs::Instantiate(path, parent);
        if (!object) {
            platform::Log::Error("BuildView: no template " + path);
            return nullptr;
        }
        object->name = typeName;
        return object;
    } catch (const std::exception& e) {
        platform::Log::Error("BuildView " + path + " failed: " + e.what());
        return nullptr;
    }
}

// Returning nullptr_t lets BuildView hand the result back as a T* of whatever type it builds.
std::nullptr_t UiMgr::Discard(GameObject* object, const std::string& typeName) {
    platform::Log::Error("BuildView: Prefabs/Ui/" + typeName + " has no " + typeName + " component");
    GameObject::Destroy(object);
    return nullptr;
}

// ---- BaseViewController ---------------------------------------------------------------------

bool BaseViewController::OnTipRepeat(float) {
    // Without a GameMgr the game counts as not paused.
    GameMgr* mgr = GameMgr::Existing();
    const bool paused = mgr && mgr->isPause;
    return !paused && !tips.empty();
}

bool BaseViewController::Loop(float t) {
    // The answer is not used; subclasses that show tips do so inside the call.
    OnTipRepeat(t);
    // The lambda answers true whatever the part says, so a finished part does not keep the ones
    // after it from being ticked.
    TickViews(views, [t](BaseUi& part) {
        part.Loop(t);
        return true;
    });
    return true;
}

// ---- BaseView -----------------------------------------------------------------------------

void BaseView::Awake() {
    // BaseUi::Awake is not called, so the part does not take UiMgr as its owner. Without a
    // controller on the parent the owner is null and the part joins no list.
    GameObject* parent = gameObject().parentObject();
    BaseViewController* controller = parent ? parent->GetComponent<BaseViewController>() : nullptr;
    SetViews(controller, controller);
}

}  // namespace game
