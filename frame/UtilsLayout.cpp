// Utils::ReShow: refreshes the layout of a panel after its texts change.
#include "frame/Utils.h"
#include "platform/Object.h"
#include "platform/ui/LayoutElement.h"

namespace game {

void Utils::ReShow(platform::Transform* t) {
    if (!t) return;
    // Each element is laid out before its children, depth first, so sizes follow the new texts.
    for (int i = 0; i < t->childCount(); ++i) {
        platform::Transform* child = t->GetChild(i);
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*child);
        ReShow(child);
    }
}

}  // namespace game
