#pragma once
// One shot in flight: a fresh copy of a projectile's table row ("bullet_1" ..
// "bullet_6") plus what the shooter worked out when it prepared the blow.
//
// The blow itself has already been applied to both roles' records; the shot
// only carries what must be shown when it lands.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/BulletData.h"

namespace game {

// Display actions gathered from every skill that took part in a blow, run in order when the shot lands.
using ShowCallbacks = std::vector<std::function<void()>>;

struct BulletData : data::BulletData {
    // Display actions to run on arrival, in order.
    ShowCallbacks callbacks;
    // The target's GetAttack(), GetMaxAttack() and GetHealth() right after the blow, for its bars.
    int curAttack = 0;
    int maxAttack = 0;
    int curHealth = 0;
    // Name of the projectile's object template (the shooter's string_bullet).
    std::string bullet;

    BulletData() = default;
    explicit BulletData(const data::BulletData& row) : data::BulletData(row) {}
};

using BulletRecord = std::shared_ptr<BulletData>;

}  // namespace game
