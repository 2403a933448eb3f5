#pragma once
// Layout sizes of interface elements, and the pass that applies layouts.
//
// Contents
//   ILayoutElement   - what an element reports about its size (texts, pictures, layout groups)
//   ILayoutController- what sets sizes and positions (layout groups, content size fitters)
//   LayoutElement    - a component that overrides the reported sizes or leaves the element out of layouts
//   LayoutUtility    - the combined min, preferred and flexible size of an element on an axis
//   LayoutRebuilder  - lays out a subtree now: widths first, then heights (a height may depend on a width)
//
// Axis 0 is x (width), axis 1 is y (height). A size below 0 means "no opinion".
// The interface lays out every canvas each frame before drawing and before
// pointer events are hit-tested, so Rebuild() is only needed to read final sizes
// within the same frame.
#include "platform/Object.h"

namespace platform {

class UiRect;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    [[nodiscard]] virtual float MinSize(int /*axis*/) { return -1; }
    [[nodiscard]] virtual float PreferredSize(int /*axis*/) { return -1; }
    [[nodiscard]] virtual float FlexibleSize(int /*axis*/) { return -1; }
    // Among elements of one object, the highest priority with an opinion wins.
    [[nodiscard]] virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Sets sizes (and for groups, the children's positions) along one axis.
    virtual void SetLayout(int axis) = 0;
    // Controllers that size their own object run before those that arrange children.
    [[nodiscard]] virtual bool controlsSelf() const { return false; }
};

class LayoutElement final : public Component, public ILayoutElement {
public:
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    // Left out of its parent's layout group (placed by hand).
    bool ignoreLayout = false;
    int priority = 1;

    float MinSize(int axis) override { return axis == 0 ? minWidth : minHeight; }
    float PreferredSize(int axis) override { return axis == 0 ? preferredWidth : preferredHeight; }
    float FlexibleSize(int axis) override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    [[nodiscard]] int layoutPriority() const override { return priority; }
    [[nodiscard]] std::string ClassName() const override { return "LayoutElement"; }
};

class LayoutUtility {
public:
    [[nodiscard]] static float GetMinSize(UiRect& rect, int axis);
    // Never below the min size.
    [[nodiscard]] static float GetPreferredSize(UiRect& rect, int axis);
    [[nodiscard]] static float GetFlexibleSize(UiRect& rect, int axis);
    // Whether a layout group arranges this element (active, not ignoring layout).
    [[nodiscard]] static bool TakesPartInLayout(const GameObject& object) { return LaidOutRect(object) != nullptr; }
    // The element of an object that takes part in layout, or nullptr.
    [[nodiscard]] static UiRect* LaidOutRect(const GameObject& object);
};

class LayoutRebuilder {
public:
    // Lays out the element at `root` and everything below it, at once.
    static void Rebuild(Transform& root);
    // Another name for Rebuild.
    static void ForceRebuildLayoutImmediate(Transform& root) { Rebuild(root); }
};

}  // namespace platform
