#pragma once
// The progress bar of the menu screens: a dark track and a fill named "Bar" that grows from the track's left
// end as its x scale goes from 0 to 1.
#include "platform/Math.h"
#include "platform/Object.h"

namespace game {

// Builds the bar under `parent`, `width` wide, centred at `position`; returns the fill.
platform::GameObject* MakeProgressBar(platform::Transform* parent, platform::Vec2 position, float width);

}  // namespace game
