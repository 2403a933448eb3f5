#include "platform/view/ViewTree.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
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

void ScanRoots(ViewScan& out, bool wantWorld) {
    out.world.clear();
    out.layers.clear();
    Engine* engine = Engine::Instance();
    if (!engine) return;
    if (!wantWorld) {
        // Only the root canvases: taken from the enabled ones, put in tree order.
        for (Canvas* c : Canvas::enabledCanvases())
            if (!c->IsDestroying() && c->gameObject().activeInHierarchy() && c->isRootCanvas()) out.layers.push_back(c);
        std::stable_sort(out.layers.begin(), out.layers.end(), [](const Canvas* a, const Canvas* b) {
            return ViewTree::Before(a->gameObject(), b->gameObject());
        });
        return;
    }
    GameObject* roots[] = {&engine->scenes().active().root(), &engine->scenes().persistentRoot()};
    for (GameObject* root : roots) Visit(*root, out, wantWorld);
}

// Sibling indices from the top of the tree; the active scene comes before the kept objects.
std::vector<int> Path(const GameObject& object) {
    std::vector<int> path;
    const GameObject* o = &object;
    for (; o->parentObject(); o = o->parentObject()) path.push_back(o->transform().GetSiblingIndex());
    Engine* engine = Engine::Instance();
    path.push_back(engine && o == &engine->scenes().persistentRoot() ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

bool ViewTree::Before(const GameObject& a, const GameObject& b) { return Path(a) < Path(b); }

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
    ViewScan scan;
    ScanRoots(scan, false);
    for (Canvas* canvas : scan.layers) canvas->Settle();
}

}  // namespace platform
