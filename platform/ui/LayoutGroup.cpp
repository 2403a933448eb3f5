/*
 * Turns the sizes of a group's children into the group's own totals, and the group's final size
 * into positions for the children. Both directions work on one axis at a time and keep their
 * results in per-axis totals, which are computed anew on each request. Rows and columns share one
 * routine that treats the axis they run along differently from the axis across it. The grid
 * ignores what its children ask for and works from the cell size alone, but it needs its final
 * width before it can count rows, so the x pass has to come before the y pass.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiRect.h"
#include "platform/view/ViewCache.h"

namespace platform {
namespace {
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// ---------------------------------------------------------------- LayoutGroup

void LayoutGroup::Awake() {
    if (!GetComponent<UiRect>()) gameObject().AddComponent<UiRect>();
}

// Adds the missing UiRect on demand, so callers get a valid reference even if Awake has not run
// yet.
UiRect& LayoutGroup::rect() {
    UiRect* r = ViewCache::Of(gameObject()).rect;
    if (!r) r = gameObject().AddComponent<UiRect>();
    return *r;
}

void LayoutGroup::Rebuild() { LayoutRebuilder::Rebuild(transform()); }

std::vector<UiRect*> LayoutGroup::rectChildren() const {
    std::vector<UiRect*> out;
    for (const auto& child : gameObject().children())
        if (UiRect* r = LayoutUtility::LaidOutRect(*child)) out.push_back(r);
    return out;
}

std::vector<UiRect*>& LayoutGroup::ArrangedChildren() {
    _arranged.clear();
    for (const auto& child : gameObject().children())
        if (UiRect* r = LayoutUtility::LaidOutRect(*child)) _arranged.push_back(r);
    return _arranged;
}

// Nothing marks the totals as out of date, so each size query walks the children again. In a row
// or column that controls its children, this also queries nested groups, and the cost grows with
// the nesting depth.
float LayoutGroup::MinSize(int axis) {
    CalculateLayout(axis);
    return _totalMin[axis];
}

float LayoutGroup::PreferredSize(int axis) {
    CalculateLayout(axis);
    return _totalPreferred[axis];
}

float LayoutGroup::FlexibleSize(int axis) {
    CalculateLayout(axis);
    return _totalFlexible[axis];
}

// The enum order is a 3 by 3 table read row by row, so the remainder gives the column and the
// quotient the row. MiddleRight is 5: 5 % 3 = 2 gives 1 on x, and 5 / 3 = 1 gives 0.5 on y.
// Reordering TextAnchor would break this.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// With 300 available, padding 10 on both sides and a block of 200, the surplus is 80; centred, the
// block starts at 10 + 40 = 50. The surplus may be negative: with only 200 available it is -20 and
// the start is 0, so a block that is too large spills over according to the alignment.
float LayoutGroup::StartOffset(int axis, float requiredSpace) {
    const float required = requiredSpace + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = Axis(rect().size(), axis);
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(UiRect& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? UiRect::Edge::Left : UiRect::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(UiRect& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, Axis(child.size(), axis));
}

// ---------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::ChildSizes(UiRect& child, int axis, bool controlSize, bool forceExpand,
                                                 float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled counts with its present size as both min and preferred,
    // so it neither shrinks nor grows in the sums.
    if (!controlSize) {
        min = Axis(child.size(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // A weight of at least 1 gives the child a share of the spare room. If the group does not
    // control its size, only the child's cell grows and the child is aligned inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the group: y for a row, x for a column. There the largest
    // child decides the total; along the group the children add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const std::vector<UiRect*>& children = ArrangedChildren();
    for (UiRect* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one gap per child, but there are only gaps between children. Two children of
    // 100 with spacing 10 and padding 5 + 5 give 10 + 110 + 110 - 10 = 220.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = std::max(totalMin, totalPreferred);
    _totalFlexible[axis] = totalFlexible;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    // Refreshes the totals used below. It also refills the shared child list, so it has to run
    // before that list is fetched and reversed.
    CalcAlongAxis(axis, isVertical);
    const float size = Axis(rect().size(), axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    std::vector<UiRect*>& children = ArrangedChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (UiRect* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A child without flexible weight gets at most its preferred size, one with weight the
            // whole inner size, and neither gets less than its min. With size 200 and padding 10 +
            // 10, a child of min 50 and preferred 120 gets 120, or 180 if flexible. The inner max
            // keeps the upper bound from falling below the lower one, which std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = StartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - Axis(child->size(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    // Spare room goes one of two ways: without flexible weight the whole block is shifted by the
    // alignment, otherwise the room is shared by weight. A size of 300 against a preferred total
    // of 220 leaves 80, so two children of weight 1 get 40 more each. StartOffset adds the padding
    // itself, which is why it is taken off the total there.
    const float surplus = size - _totalPreferred[axis];
    if (surplus > 0) {
        if (_totalFlexible[axis] == 0)
            pos = StartOffset(axis, _totalPreferred[axis] - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (_totalFlexible[axis] > 0)
            flexibleMultiplier = surplus / _totalFlexible[axis];
    }
    // When the preferred sizes do not fit, all children give way by the same fraction between min
    // and preferred. Totals of 100 and 200 in a size of 150 give 0.5. Below the min total the
    // fraction stays 0 and the children overflow. The test for equal totals avoids dividing by
    // zero.
    float minMaxLerp = 0;
    if (_totalMin[axis] != _totalPreferred[axis])
        minMaxLerp = std::clamp((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]), 0.0f, 1.0f);
    for (UiRect* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its size and is aligned inside its cell; the next position still
            // advances by the full cell.
            const float offsetInCell = (childSize - Axis(child->size(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::CalculateLayout(int axis) {
    const int n = static_cast<int>(rectChildren().size());
    const int count = std::max(1, constraintCount);
    // Division rounded up, so a partly filled line counts: 7 children in lines of 3 need 3 lines.
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; };
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = ceilDiv(n, count);
        } else {
            minColumns = 1;
            // Prefers a roughly square block: 10 children ask for 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(float(n))));
        }
        _totalMin[0] = padding.horizontal() + (cellSize.x + spacing.x) * float(minColumns) - spacing.x;
        _totalPreferred[0] = padding.horizontal() + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x;
        _totalPreferred[0] = std::max(_totalMin[0], _totalPreferred[0]);
        // Negative means no opinion, so another part of the same object can supply the flexible
        // size.
        _totalFlexible[0] = -1;
        return;
    }
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = ceilDiv(n, count);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count;
    } else {
        // The row count depends on the width already set by the x pass. A width of 320 without
        // padding, with cells of 100 and gaps of 10, holds 330 / 110 = 3 columns, so 7 children
        // need 3 rows. The added 0.001 keeps a rounding error from losing a column that just fits.
        const float width = rect().size().x;
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    std::max(cellSize.x + spacing.x, 1e-3f))));
        minRows = ceilDiv(n, cellCountX);
    }
    const float minSpace = padding.vertical() + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    _totalMin[1] = _totalPreferred[1] = minSpace;
    _totalFlexible[1] = -1;
}

void GridLayoutGroup::SetLayout(int axis) {
    if (axis == 0) {
        // Widths first: every cell has the cell size.
        for (UiRect* child : rectChildren()) {
            // Both sizes are set now, so that nested layouts see their cell width in this same
            // pass. The position 0 is provisional; SetCells places the cells in the y pass, once
            // width and height are both known.
            SetChildAlongAxis(*child, 0, 0, cellSize.x);
            SetChildAlongAxis(*child, 1, 0, cellSize.y);
        }
        return;
    }
    SetCells();
}

void GridLayoutGroup::SetCells() {
    const std::vector<UiRect*> children = rectChildren();
    const int n = static_cast<int>(children.size());
    // The clamps below use n as an upper bound with 1 as the lower one, so an empty group must
    // leave here.
    if (n == 0) return;
    const Vec2 size = rect().size();
    const int count = std::max(1, constraintCount);
    auto ceilDiv = [](int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; };
    auto fit = [](float room, float cell, float gap) {
        // Cells without extent would divide by zero; this count stands for no limit and is cut
        // down to the number of children when the block is measured.
        if (cell + gap <= 0) return 1 << 20;
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        cellCountY = ceilDiv(n, cellCountX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        cellCountX = ceilDiv(n, cellCountY);
    } else {
        cellCountX = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    // The actual counts measure the block to be aligned, not the room for it: 3 children with 5
    // fixed columns are centred as 3 cells. The index arithmetic below still wraps at the full
    // cellsPerMainAxis.
    int cellsPerMainAxis = 1, actualX = 1, actualY = 1;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, ceilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, ceilDiv(n, cellsPerMainAxis));
    }
    const Vec2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                        float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int posX = 0, posY = 0;
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors the index within the block when filling starts at the right or at the bottom.
        // With 3 columns, child 5 falls in column 2 of row 1, and from the right in column 0.
        if (cornerX == 1) posX = actualX - 1 - posX;
        if (cornerY == 1) posY = actualY - 1 - posY;
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(posX), cellSize.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(posY), cellSize.y);
    }
}

}  // namespace platform
