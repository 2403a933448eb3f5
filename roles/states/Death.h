#pragma once
// Killed (role state 5). The hero stays for its dying clip, or is knocked
// away along the blow that killed it and rolls for 2 seconds; it is deleted
// from here once that is over and none of its own projectiles is still in
// flight. Death is never left.
#include <optional>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "roles/RoleStateContracts.h"
#include "roles/states/BaseRoleState.h"

namespace game {

class Bullet;

class Death : public BaseRoleState, public IDeathState {
    WK_CLASS_NAME(Death)

public:
    // Inside a screen-edge box (set and cleared by the boxes).
    bool isEnter = false;
    // Flight direction, zero at construction.
    platform::Vec3 outDir;
    // Bounces the knock-out allows, and bounces made so far.
    int outCount = 0;
    int outCountTimer = 0;
    // World units per second of the flight.
    float outSpeed = 9;
    // This hero's own projectiles still in flight (they register and unregister themselves).
    std::vector<platform::Ref<Bullet>> bullets;
    // Damage of the blows that knocked the hero out, summed.
    int outDamage = 0;

    // The delayed call that marks the end of the dying.
    static constexpr const char* DeadCall = "Dead";

    platform::Coroutine Enter() override;
    void Begin(float t) override;
    // The flight, and the deletion once dead with no projectile left.
    bool Loop(float t) override;
    bool CanExit() override { return false; }

    // Stays: dead after clip 1.
    void DeadStay() override;
    // Flies: rolls, dead after 2 seconds.
    void DeadMove();
    // A blow of `damage` knocks the hero along `dir` (a hero that cannot move is not knocked).
    void InitOut(platform::Vec3 dir, int damage);
    // Bounces and speed for a damage, without accumulating or moving.
    void DealOut(int damage);

    // (outCount, outSpeed) for a knock-out damage.
    [[nodiscard]] static std::pair<int, float> OutTable(int damage);
    [[nodiscard]] bool IsDead() const { return _isDead; }

    // Forgets a projectile that has ended.
    void RemoveBullet(const Bullet* bullet);

private:
    bool _isDead = false;
    bool _staying = false;  // staying where it is until its removal (no bounce left, or no direction)
    // Where the last bounce off an edge box found the role, while a fall is timed.
    std::optional<platform::Vec3> _lastBounce;
};

}  // namespace game
