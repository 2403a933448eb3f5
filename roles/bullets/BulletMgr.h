#pragma once
// The holder of every projectile in flight: its transform is the parent of
// every projectile object, so the battle can wait until none is left.
#include "frame/ClassName.h"
#include "frame/MonoSingletonInPrefab.h"

namespace game {

class BulletMgr : public MonoSingletonInPrefab<BulletMgr> {
    WK_CLASS_NAME(BulletMgr)

public:
    // No projectile object exists (none is under this object).
    [[nodiscard]] bool IsAllDead() const;
    // The same question when there may be no BulletMgr (then none is in flight).
    [[nodiscard]] static bool AllLanded();
};

// Registers the projectile templates ("Prefabs/Game/Bullet", "Stone", "Arrow"), the hit spark
// "Effect/Hit" and the generated projectile pictures (idempotent).
void RegisterBulletTemplates();

}  // namespace game
