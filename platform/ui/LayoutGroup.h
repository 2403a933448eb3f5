#pragma once
// Layout groups: place the children of an element in a row, a column or a grid.
//
// Contents
//   TextAnchor / RectOffset - alignment of the children's block, and padding
//   LayoutGroup             - shared base: padding, alignment, the arranged children, Rebuild()
//   HorizontalLayoutGroup, VerticalLayoutGroup - a row or a column, with spacing
//   GridLayoutGroup         - cells of one size, filled row by row (or column by column)
//
// A group arranges its active children that have a UiRect and no LayoutElement
// with ignoreLayout. It sets their anchors to its top-left corner and their
// positions; it sets their sizes only when told to control them. A group also
// reports its preferred size (padding plus children plus spacing), so a
// ContentSizeFitter can make it fit its content.
#include <vector>

#include "platform/Object.h"
#include "platform/ui/LayoutElement.h"

namespace platform {

class UiRect;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    [[nodiscard]] float horizontal() const { return left + right; }
    [[nodiscard]] float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays out this group and everything below it now.
    void Rebuild();
    // The children this group arranges, in child order.
    [[nodiscard]] std::vector<UiRect*> rectChildren() const;

    float MinSize(int axis) override;
    float PreferredSize(int axis) override;
    float FlexibleSize(int axis) override;

    void Awake() override;

protected:
    // Fills the totals of one axis from the children.
    virtual void CalculateLayout(int axis) = 0;
    [[nodiscard]] UiRect& rect();
    // Alignment of the children's block on an axis: 0, 0.5 or 1 (x: left to right; y: top to bottom).
    [[nodiscard]] float AlignmentOnAxis(int axis) const;
    // Where a block of `requiredSpace` (without padding) starts along an axis, from the top-left edge.
    [[nodiscard]] float StartOffset(int axis, float requiredSpace);
    // Places a child `pos` from the top-left edge along an axis, with a size or keeping its own.
    static void SetChildAlongAxis(UiRect& child, int axis, float pos, float size);
    static void SetChildAlongAxis(UiRect& child, int axis, float pos);

    // rectChildren() into a list of this group's that keeps its room (valid until the next call).
    std::vector<UiRect*>& ArrangedChildren();

    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};

private:
    std::vector<UiRect*> _arranged;
};

// The shared rules of rows and columns.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Whether the group sets the children's widths / heights (from their preferred sizes).
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Whether spare room is shared among the children.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    // Last child first.
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(UiRect& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                    float& flexible) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
    [[nodiscard]] std::string ClassName() const override { return "HorizontalLayoutGroup"; }

protected:
    void CalculateLayout(int axis) override { CalcAlongAxis(axis, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
    [[nodiscard]] std::string ClassName() const override { return "VerticalLayoutGroup"; }

protected:
    void CalculateLayout(int axis) override { CalcAlongAxis(axis, true); }
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    // Horizontal: fill a row, then the next row.
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout(int axis) override;
    [[nodiscard]] std::string ClassName() const override { return "GridLayoutGroup"; }

protected:
    void CalculateLayout(int axis) override;

private:
    void SetCells();
};

}  // namespace platform
