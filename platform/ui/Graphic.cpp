/*
 * Gives every graphic its rectangle, final colour, hit test and a cheap visibility test for use
 * before it emits draw commands.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/view/RichText.h"
#include "platform/view/ViewCache.h"

namespace platform {

void Graphic::Awake() {
    UiRect* r = GetComponent<UiRect>();
    if (!r) r = gameObject().AddComponent<UiRect>();
    _rect = r;
}

// Works before Awake has run and after the remembered rectangle is gone: it looks the element up
// again, adds one if the object has none, and remembers it.
UiRect& Graphic::rectTransform() {
    if (UiRect* r = _rect.Get()) return *r;
    UiRect* r = ViewCache::Of(gameObject()).rect;
    if (!r) r = gameObject().AddComponent<UiRect>();
    _rect = r;
    return *r;
}

Color Graphic::DrawColor(const UiState& state) const {
    return FadeColor(MultiplyColor(color, _stateTint), state.alpha);
}

bool Graphic::Raycast(Vec2 point) { return rectTransform().ContainsScreenPoint(point); }

bool Graphic::Visible(const ScreenQuad& quad, const UiDrawContext& context, const UiState& state) {
    // The bounding circle covers any rotation.
    const float radius = 0.5f * std::sqrt(quad.size.x * quad.size.x + quad.size.y * quad.size.y);
    const float sw = float(context.screen.w), sh = float(context.screen.h);
    if (quad.center.x + radius < 0 || quad.center.x - radius > sw || quad.center.y + radius < 0 ||
        quad.center.y - radius > sh)
        return false;
    if (state.clipped) {
        // Clip bounds are screen points (y up); the quad is in pixels (y down).
        const float cy = sh - quad.center.y;
        const UiBounds box{quad.center.x - radius, cy - radius, 2 * radius, 2 * radius};
        if (!box.Overlaps(state.clip)) return false;
    }
    return true;
}

}  // namespace platform
