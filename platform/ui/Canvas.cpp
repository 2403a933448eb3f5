/*
 * Fits a root canvas to the screen, lays out the elements below it and walks them in drawing
 * order. Settle runs its steps from the outside in: the canvas's own rectangle, the rectangles
 * below from parent to child, then the layout controllers. ForEachGraphic hands a UiState down the
 * tree by value and stops at canvases that are layers of their own; CollectLayers lists those, so
 * that they can be walked separately. Enabled canvases share one static list, which OnEnable and
 * OnDisable keep.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Screen.h"
#include "platform/view/ViewCache.h"

namespace platform {
namespace {

// Enabled canvases, in the order they were enabled.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// A parent is resolved before its children, so each child starts from a parent rectangle that is
// already up to date.
void SettleRects(GameObject& object) {
    for (const auto& child : object.children()) {
        // Inactive branches catch up when they are shown again.
        if (child->IsDestroying() || !child->activeSelf()) continue;
        if (UiRect* r = ViewCache::Of(*child).rect) r->Resolve();
        SettleRects(*child);
    }
}

bool IsLayer(const GameObject& object) {
    for (const Canvas* c : ViewCache::Of(object).canvases)
        if (c->enabled() && !c->IsDestroying() && c->overrideSorting && !c->isRootCanvas()) return true;
    return false;
}

// Nested scroll views narrow the clip to the area they have in common; the first one met replaces
// the unset clip.
void ClipTo(UiState& state, ScrollView& scroll) {
    const UiBounds view = scroll.ViewportBounds();
    state.clip = state.clipped ? state.clip.Intersect(view) : view;
    state.clipped = true;
}

// `state` is a copy, so what a branch changes never reaches its siblings. `layerRoot` is true only
// for the canvas the walk starts at: it may itself be a layer, and without the exception its own
// walk would end at once.
void Walk(GameObject& object, UiState state, bool layerRoot,
          const std::function<void(Graphic&, const UiState&)>& visit) {
    if (!object.activeSelf() || object.IsDestroying()) return;
    const ViewParts& parts = ViewCache::Of(object);
    if (!layerRoot && !parts.canvases.empty() && IsLayer(object)) return;
    for (CanvasGroup* g : parts.groups)
        if (g->enabled() && !g->IsDestroying()) g->Apply(state);
    for (Graphic* g : parts.graphics)
        if (g->enabled() && !g->IsDestroying()) visit(*g, state);
    // Clipping starts after the object's own graphics were visited, so a scroll view's background
    // is not cut by its own viewport, only its children are.
    if (ScrollView* scroll = parts.scroll; scroll && scroll->enabled() && !scroll->IsDestroying()) ClipTo(state, *scroll);
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], state, false, visit);
}

void Layers(GameObject& object, std::vector<Canvas*>& out) {
    for (const auto& child : object.children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        for (Canvas* c : ViewCache::Of(*child).canvases)
            if (c->enabled() && !c->IsDestroying() && c->overrideSorting) {
                out.push_back(c);
                // One entry per object is enough, as a walk covers the whole object. The search
                // still goes on below, so layers nested in layers end up in the same flat list.
                break;
            }
        Layers(*child, out);
    }
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<UiRect>()) gameObject().AddComponent<UiRect>();
    Refresh();
}

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Registry(); }

void Canvas::OnEnable() {
    auto& list = Registry();
    // The search keeps a canvas from being listed twice if it is enabled again while still listed.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    Refresh();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

UiRect& Canvas::rectTransform() {
    UiRect* r = ViewCache::Of(gameObject()).rect;
    if (!r) r = gameObject().AddComponent<UiRect>();
    return *r;
}

// Blends in log scale, so that twice as wide and half as high cancel out. A 1440x1280 screen with
// a 720x1280 reference gives logs 1 and 0: match 0 scales by 2, match 1 by 1, match 0.5 by about
// 1.41. An empty screen or reference gives 1, which keeps the logarithms and the divisions in
// Refresh valid.
float Canvas::ScaleFor(SizeI screen, Vec2 reference, float match) {
    if (screen.w <= 0 || screen.h <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(float(screen.w) / reference.x);
    const float logHeight = std::log2(float(screen.h) / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

// Disabled canvases above don't count, so switching off an outer canvas can make an inner one a
// root.
bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
        for (const Canvas* c : ViewCache::Of(*o).canvases)
            if (c->enabled() && !c->IsDestroying()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
        for (Canvas* c : ViewCache::Of(*o).canvases)
            if (c->enabled() && !c->IsDestroying()) root = c;
    // The loop overwrote `root` at every enabled canvas on the way up, so the topmost one remains.
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return ScaleFor(Screen::size(), root->referenceResolution, root->matchWidthOrHeight);
}

// Does nothing on a nested canvas. A 1080x1920 screen with the default reference gives scale 1.5,
// a size of 720x1280 units and a centre at (540, 960) pixels.
void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    const SizeI screen = Screen::size();
    const float s = scaleFactor();
    Transform& t = transform();
    t.localScale = {s, s, 1};
    t.localEulerAngles = {};
    UiRect& r = rectTransform();
    if (r.anchorMin() != Vec2{0.5f, 0.5f} || r.anchorMax() != Vec2{0.5f, 0.5f}) r.SetAnchor({0.5f, 0.5f});
    if (r.pivot() != Vec2{0.5f, 0.5f}) r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({float(screen.w) / s, float(screen.h) / s});
    t.SetPosition({float(screen.w) * 0.5f, float(screen.h) * 0.5f, 0});
}

void Canvas::Settle(bool rectsCurrent) {
    Refresh();
    if (!rectsCurrent) SettleRects(gameObject());
    Lay();
}

void Canvas::ListLayout(GameObject& object) {
    if (!object.activeSelf() || object.IsDestroying()) return;
    const auto& controllers = ViewCache::Of(object).controllers;
    if (!controllers.empty()) {
        const auto begin = static_cast<std::uint32_t>(_layoutParts.size());
        _layoutParts.insert(_layoutParts.end(), controllers.begin(), controllers.end());
        // Each object is a half-open range in the shared parts list. It is entered before its
        // children, so Lay visits parents first.
        _layoutObjects.push_back({begin, static_cast<std::uint32_t>(_layoutParts.size())});
    }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) ListLayout(*children[i]);
}

void Canvas::Lay() {
    GameObject& root = gameObject();
    if (!root.activeInHierarchy()) return;
    // The stored tick is one past the clock at listing: listed at 7, it holds 8, so the list is
    // kept while the clock reads 7 and made again from 8 on. Adding one also keeps 0 free to mean
    // never listed.
    if (_layoutListedAt == 0 || GameObject::changeClock() >= _layoutListedAt) {
        _layoutParts.clear();
        _layoutObjects.clear();
        ListLayout(root);
        _layoutListedAt = GameObject::changeClock() + 1;
    }
    // Widths first, then heights; on each object those that size it first, then those that arrange children.
    for (int axis = 0; axis < 2; ++axis)
        for (const LaidObject& o : _layoutObjects)
            for (int pass = 0; pass < 2; ++pass)
                for (std::uint32_t i = o.begin; i < o.end; ++i) {
                    const auto& part = _layoutParts[i];
                    // Usability is checked at each call, not at listing, because a controller may
                    // stop being usable while the list is kept.
                    if (part.usable() && part.part->controlsSelf() == (pass == 0)) part.part->SetLayout(axis);
                }
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const UiState&)>& visit) {
    UiState state;
    // The state starts from the parent, not from this object, because Walk applies this object's
    // own groups; starting here would multiply their alpha in twice. A layer thus still fades and
    // clips with the branch it sits in.
    if (const GameObject* parent = gameObject().parentObject()) {
        state = CanvasGroup::StateAt(*parent);
        for (const GameObject* o = parent; o; o = o->parentObject())
            if (ScrollView* scroll = ViewCache::Of(*o).scroll; scroll && scroll->enabled() && !scroll->IsDestroying())
                ClipTo(state, *scroll);
    }
    Walk(gameObject(), state, true, visit);
}

void Canvas::CollectLayers(std::vector<Canvas*>& out) { Layers(gameObject(), out); }

Vec2 Canvas::ScreenToCanvasPoint(Vec2 point) { return rectTransform().ScreenToLocal(point); }

}  // namespace platform
