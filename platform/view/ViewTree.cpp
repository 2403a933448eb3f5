#include "platform/view/ViewTree.h"

#include <algorithm>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/view/ViewCache.h"
#include "platform/view/WorldRenderer.h"

namespace platform {
namespace {

void Visit(GameObject& object, ViewScan& out, bool wantWorld) {
    if (!object.activeSelf() || object.IsDestroying()) return;
    const ViewParts& parts = ViewCache::Of(object);
    for (Canvas* canvas : parts.canvases) {
        if (!canvas->enabled() || canvas->IsDestroying()) continue;
        // Everything below a root canvas belongs to the interface.
        out.layers.push_back(canvas);
        return;
    }
    if (wantWorld)
        for (WorldRenderer* r : parts.renderers)
            if (r->enabled() && !r->IsDestroying()) out.world.push_back(r);
    const auto& children = object.children();
    for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], out, wantWorld);
}

// The root canvases in tree order: taken from the enabled ones, and taken again only after some object
// changed (an object's active flag, parent, components or their switches all stamp it).
const std::vector<Canvas*>& InterfaceRoots() {
    static std::vector<Canvas*> roots;
    static std::uint64_t listedAt = 0;  // first tick of the objects' change clock after listing
    if (listedAt != 0 && GameObject::changeClock() < listedAt) return roots;
    roots.clear();
    for (Canvas* c : Canvas::enabledCanvases())
        if (!c->IsDestroying() && c->gameObject().activeInHierarchy() && c->isRootCanvas()) roots.push_back(c);
    // A handful of roots: an insertion sort keeps their order stable without a buffer.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && ViewTree::Before(roots[j]->gameObject(), roots[j - 1]->gameObject()); --j)
            std::swap(roots[j], roots[j - 1]);
    listedAt = GameObject::changeClock() + 1;
    return roots;
}

void ScanRoots(ViewScan& out, bool wantWorld) {
    out.world.clear();
    out.layers.clear();
    Engine* engine = Engine::Instance();
    if (!engine) return;
    if (!wantWorld) {
        const auto& roots = InterfaceRoots();
        out.layers.assign(roots.begin(), roots.end());
        return;
    }
    GameObject* roots[] = {&engine->scenes().active().root(), &engine->scenes().persistentRoot()};
    for (GameObject* root : roots) Visit(*root, out, wantWorld);
}

// Sibling indices from the top of the tree; the active scene comes before the kept objects. Into a
// buffer the caller keeps, so comparing two objects allocates nothing once the buffers have grown.
void Path(const GameObject& object, std::vector<int>& path) {
    path.clear();
    const GameObject* o = &object;
    for (; o->parentObject(); o = o->parentObject()) path.push_back(o->transform().GetSiblingIndex());
    Engine* engine = Engine::Instance();
    path.push_back(engine && o == &engine->scenes().persistentRoot() ? 1 : 0);
    std::reverse(path.begin(), path.end());
}

}  // namespace

bool ViewTree::Before(const GameObject& a, const GameObject& b) {
    static std::vector<int> pathA, pathB;
    Path(a, pathA);
    Path(b, pathB);
    return pathA < pathB;
}

void ViewTree::Scan(ViewScan& out) {
    ScanRoots(out, true);
    Order(out);
}

void ViewTree::ScanInterface(ViewScan& out) {
    ScanRoots(out, false);
    Order(out);
}

void ViewTree::Order(ViewScan& out) {
    const size_t roots = out.layers.size();
    for (size_t i = 0; i < roots; ++i) {
        Canvas* canvas = out.layers[i];
        canvas->Settle();
        canvas->CollectLayers(out.layers);
    }
    std::stable_sort(out.world.begin(), out.world.end(),
                     [](const WorldRenderer* a, const WorldRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    std::stable_sort(out.layers.begin(), out.layers.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void ViewTree::SettleCanvases() {
    // A pass in which no object changed and no element moved leaves every element caught up: until one
    // does, the next passes need not catch them up again.
    struct Moment {
        std::uint64_t objects = 0, geometry = 0;
        bool operator==(const Moment&) const = default;
    };
    static Moment settled;
    static bool caughtUp = false;
    const Moment before{GameObject::changeClock(), UiRect::geometryEpoch()};
    const bool rectsCurrent = caughtUp && before == settled;
    if (!Engine::Instance()) return;
    const auto& roots = InterfaceRoots();
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->Settle(rectsCurrent);
    settled = {GameObject::changeClock(), UiRect::geometryEpoch()};
    caughtUp = before == settled;
}

}  // namespace platform
