#include "roles/states/Death.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "frame/ClassRegistry.h"
#include "frame/EventLog.h"
#include "platform/Animator.h"
#include "roles/Hero.h"
#include "roles/Wall.h"
#include "roles/bullets/Bullet.h"

namespace game {

platform::Coroutine Death::Enter() {
    ShowTexts(false);
    return BaseState::Enter();
}

void Death::Begin(float) {
    Hero* hero = Role();
    if (!hero) return;
    if (EventLog::Enabled()) EventLog::Emit("death", {{"role", hero->data ? hero->data->id : ""}, {"camp", static_cast<int>(hero->camp)}, {"x", hero->cell.x}, {"y", hero->cell.y}});
    hero->cell = {0, 0};
    HideBars();
    if (platform::Animator* own = OwnAnimator()) own->SetEnabled(true);
    if (!hero->CanMove()) PlayOwn("actionRole");
}

bool Death::Loop(float t) {
    Hero* hero = Role();
    if (!hero) return true;
    if (outDir.x != 0 || outDir.y != 0 || outDir.z != 0) {
        const platform::Vec3 next = hero->transform().position() + outDir * (outSpeed * t);
        if (std::fabs(next.x) < 5 && std::fabs(next.y) < 10) hero->transform().SetPosition(next);
    }
    std::erase_if(bullets, [](const platform::Ref<Bullet>& b) { return !b || b->IsDestroying(); });
    if (_isDead && bullets.empty()) hero->Delete();
    return true;
}

void Death::DeadStay() {
    _staying = true;
    Invoke(DeadCall, ClipLength(1), [self = platform::Ref<Death>(this)] {
        if (Death* s = self.Get()) s->_isDead = true;
    });
}

void Death::DeadMove() {
    _staying = false;
    // A flying role passes under the walls' banners, with its badge and texts (two orders over it).
    if (Hero* hero = Role()) hero->SetDrawOrder(Wall::BannerOrder - 10);
    PlayOwn("RollRole");
    Invoke(DeadCall, 2.0f, [self = platform::Ref<Death>(this)] {
        if (Death* s = self.Get()) s->_isDead = true;
    });
}

std::pair<int, float> Death::OutTable(int damage) {
    if (damage < 0) return {0, 9.0f};
    if (damage == 0) return {1, 9.0f};
    if (damage <= 2) return {2, 9.9f};
    if (damage <= 8) return {3, 10.8f};
    if (damage <= 26) return {4, 11.7f};
    if (damage <= 80) return {5, 12.6f};
    if (damage <= 242) return {6, 13.5f};
    return {7, 14.4f};
}

void Death::DealOut(int damage) { std::tie(outCount, outSpeed) = OutTable(damage); }

void Death::InitOut(platform::Vec3 dir, int damage) {
    Hero* hero = Role();
    if (!hero || !hero->CanMove()) return;
    outDamage += damage;
    std::tie(outCount, outSpeed) = OutTable(outDamage);
    const bool notANumber = std::isnan(dir.x) || std::isnan(dir.y) || std::isnan(dir.z);
    if (outCountTimer >= outCount || notANumber) {
        // Staying again while a stay is pending keeps its timer: a role resting against the edge boxes is
        // knocked at every new contact, and restarting the timer each time would keep it (and the wave) for ever.
        if (_staying && IsInvoking(DeadCall)) return;
        CancelInvoke(DeadCall);
        DeadStay();
        return;
    }
    // A bounce that finds the role where the last one left it (held against a corner of the edge boxes)
    // turns it but keeps the fall's timer: restarting it at every such contact would keep it for ever.
    const platform::Vec3 at = hero->transform().position();
    if (damage == 0 && _lastBounce && IsInvoking(DeadCall) && std::fabs(at.x - _lastBounce->x) < 1e-3f &&
        std::fabs(at.y - _lastBounce->y) < 1e-3f) {
        outDir = dir;
        return;
    }
    _lastBounce = damage == 0 ? std::optional<platform::Vec3>(at) : std::nullopt;
    CancelInvoke(DeadCall);
    outDir = dir;
    DeadMove();
}

void Death::RemoveBullet(const Bullet* bullet) {
    std::erase_if(bullets, [bullet](const platform::Ref<Bullet>& b) { return b.Raw() == bullet; });
}

WK_REGISTER_CLASS("Game.RoleState.Death", Death);

}  // namespace game
