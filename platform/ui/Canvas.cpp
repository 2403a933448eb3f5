#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Screen.h"

namespace platform {
namespace {

void SettleRects(GameObject& object) {
    for (const auto& child : object.children()) {
        if (child->IsDestroying()) continue;
        if (UiRect* r = child->GetComponent<UiRect>()) r->Resolve();
        SettleRects(*child);
    }
}

bool IsLayer(const GameObject& object) {
    for (const Canvas* c : object.GetComponents<Canvas>())
        if (c->enabled() && c->overrideSorting && !c->isRootCanvas()) return true;
    return false;
}

void Walk(GameObject& object, UiState state, bool layerRoot,
          const std::function<void(Graphic&, const UiState&)>& visit) {
    if (!object.activeSelf() || object.IsDestroying()) return;
    if (!layerRoot && IsLayer(object)) return;
    for (const auto& c : object.components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) g->Apply(state);
    }
    for (const auto& c : object.components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) visit(*g, state);
    }
    if (const ScrollView* scroll = object.GetComponent<ScrollView>(); scroll && scroll->enabled()) {
        const UiBounds view = const_cast<ScrollView*>(scroll)->ViewportBounds();
        state.clip = state.clipped ? state.clip.Intersect(view) : view;
        state.clipped = true;
    }
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Walk(*children[i], state, false, visit);
}

void Layers(GameObject& object, std::vector<Canvas*>& out) {
    for (const auto& child : object.children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        for (Canvas* c : child->GetComponents<Canvas>())
            if (c->enabled() && c->overrideSorting) {
                out.push_back(c);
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

void Canvas::OnEnable() { Refresh(); }

UiRect& Canvas::rectTransform() {
    UiRect* r = GetComponent<UiRect>();
    if (!r) r = gameObject().AddComponent<UiRect>();
    return *r;
}

float Canvas::ScaleFor(SizeI screen, Vec2 reference, float match) {
    if (screen.w <= 0 || screen.h <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    const float m = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(float(screen.w) / reference.x);
    const float logHeight = std::log2(float(screen.h) / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
        for (const Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return ScaleFor(Screen::size(), root->referenceResolution, root->matchWidthOrHeight);
}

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

void Canvas::Settle() {
    Refresh();
    SettleRects(gameObject());
    LayoutRebuilder::Rebuild(transform());
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const UiState&)>& visit) {
    UiState state;
    if (const GameObject* parent = gameObject().parentObject()) {
        state = CanvasGroup::StateAt(*parent);
        for (const GameObject* o = parent; o; o = o->parentObject())
            if (const ScrollView* scroll = o->GetComponent<ScrollView>(); scroll && scroll->enabled()) {
                const UiBounds view = const_cast<ScrollView*>(scroll)->ViewportBounds();
                state.clip = state.clipped ? state.clip.Intersect(view) : view;
                state.clipped = true;
            }
    }
    Walk(gameObject(), state, true, visit);
}

void Canvas::CollectLayers(std::vector<Canvas*>& out) { Layers(gameObject(), out); }

Vec2 Canvas::ScreenToCanvasPoint(Vec2 point) { return rectTransform().ScreenToLocal(point); }

}  // namespace platform
