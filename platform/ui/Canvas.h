#pragma once
// The root of an interface: scales the design resolution to the screen.
//
// A root canvas (one with no canvas above it) covers the whole screen. Its
// element is referenceResolution scaled to fit, matching the screen's width
// (matchWidthOrHeight 0), its height (1) or a blend between (in log scale).
// Its transform is placed so that the position of every element below it is
// that element's screen point (pixels from the bottom-left, y up).
//
// Canvases are drawn after the world, in order of sortingOrder (ties in tree
// order), each depth first: an object's graphics, then its children. A canvas
// inside another one is part of it, unless overrideSorting makes it a layer of
// its own with its own sortingOrder.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/view/ViewCache.h"

namespace platform {

class Canvas final : public Component {
public:
    // The design resolution, in canvas units.
    Vec2 referenceResolution{720, 1280};
    // 0 matches the screen's width, 1 its height.
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;
    // A canvas inside another one that is drawn as its own layer.
    bool overrideSorting = false;

    // Screen pixels per canvas unit.
    [[nodiscard]] float scaleFactor() const;
    // The scale of a reference resolution on a screen.
    [[nodiscard]] static float ScaleFor(SizeI screen, Vec2 reference, float matchWidthOrHeight);
    [[nodiscard]] bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when it is a root).
    [[nodiscard]] Canvas* rootCanvas() const;
    // The element's rectangle.
    [[nodiscard]] UiRect& rectTransform();

    // Fits a root canvas to the screen now.
    void Refresh();
    // Refresh, then brings every element below up to date and lays them out (done each frame).
    // `rectsCurrent`: nothing moved any element or changed any object since the last settling of every
    // canvas, so the elements need no catching up (the layouts still run: texts and sizes may have changed).
    void Settle(bool rectsCurrent = false);
    // Calls `visit` for each graphic drawn by this canvas, in drawing order, with what the groups above decide.
    void ForEachGraphic(const std::function<void(Graphic&, const UiState&)>& visit);
    // The canvases below this one that are drawn as layers of their own, in tree order.
    void CollectLayers(std::vector<Canvas*>& out);
    // A screen point in the canvas's own units (origin at its centre).
    [[nodiscard]] Vec2 ScreenToCanvasPoint(Vec2 point);

    // Every enabled canvas, in the order they were enabled.
    [[nodiscard]] static const std::vector<Canvas*>& enabledCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] std::string ClassName() const override { return "Canvas"; }

private:
    // Lays out every element below, as LayoutRebuilder::Rebuild does, from a list of the layout
    // controllers below made again only when some object changed.
    void Lay();
    void ListLayout(GameObject& object);

    struct LaidObject {
        std::uint32_t begin, end;  // its controllers in _layoutParts
    };
    std::vector<ViewParts::Part<ILayoutController>> _layoutParts;
    std::vector<LaidObject> _layoutObjects;  // depth first, as the layout pass visits them
    std::uint64_t _layoutListedAt = 0;       // first tick of the objects' change clock after listing (0: never)
};

}  // namespace platform
