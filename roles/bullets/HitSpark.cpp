/*
 * Sets the hit spark small, then tweens its scale up when an engine is running.
 */
#include "roles/bullets/HitSpark.h"

#include "platform/Engine.h"
#include "platform/TransformTweens.h"

namespace game {

void HitSpark::Swell() {
    transform().localScale = {0.3f, 0.3f, 1};
    if (platform::Engine::Instance()) platform::DoScale(transform(), {1.2f, 1.2f, 1}, 0.25f);
}

}  // namespace game
