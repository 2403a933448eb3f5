/*
 * Sets an element's size on one axis per call, from the minimum or preferred size that
 * LayoutUtility reports; an unconstrained axis is left as it is, so something else can size it.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/ui/UiRect.h"

namespace platform {

void ContentSizeFitter::Awake() {
    if (!GetComponent<UiRect>()) gameObject().AddComponent<UiRect>();
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    UiRect* rect = GetComponent<UiRect>();
    if (!rect) return;
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                               : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace platform
