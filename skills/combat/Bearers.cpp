/*
 * Makes the owner take hits aimed at other roles. DealHit runs once for a redirected hit and
 * stores a bullet with its shooter, and Show later sends the stored bullets at the owner together.
 * 承伤 narrows this by looking at the original target first, then uses the same path.
 */
#include "skills/combat/Bearers.h"

#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "roles/Wall.h"
#include "roles/bullets/Bullet.h"
#include "skills/attack/Attack.h"
#include "skills/attack/Hit.h"
#include "skills/combat/CombatKit.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

void 承伤2::AttackStart() {
    // Bullets that were never shown are dropped here, so they cannot fly in the next attack.
    _bullets.clear();
    _shooters.clear();
}

bool 承伤2::CanDeal() { return BaseSkill::CanDeal() && RoleLink::AttackOf(*role.Get()) > 0; }

bool 承伤2::DealHit(int damage, ShowCallbacks& callbacks, Hero* hero, Hero*) {
    Hero* owner = role.Get();
    intValue = damage;
    // Show is queued at each hit, but the first run sends the whole list and empties it; later
    // runs find nothing and return.
    callbacks.push_back(HitPlugs::ShowOf(*this));
    ShowCallbacks actions;
    SkillController* skills = owner->skill.Get();
    // The owner's own hit skill reacts as if it had been the target. Its actions travel with the
    // bullet instead of joining callbacks.
    if (auto* hit = dynamic_cast<被击*>(skills ? SkillController::Live(skills->hitSkill) : nullptr))
        hit->OnDamage(damage, actions, hero);
    攻击* attack = CombatKit::AttackOf(hero);
    // A shooter without an attack skill gets a record made from the damage alone.
    BulletRecord shot = attack ? attack->GetBullet(damage, std::move(actions), owner) : 攻击::GetBulletId(damage);
    _bullets.push_back(shot);
    // Both lists grow together, since Show pairs them by index.
    _shooters.push_back(RoleLink::RefOf(hero));
    return true;
}

void 承伤2::Show() {
    Hero* owner = role.Get();
    if (_bullets.empty() || !RoleLink::Exists(owner)) return;
    if (data) CombatKit::NameTip(*owner, data->string_name);
    for (size_t i = 0; i < _bullets.size(); ++i) {
        Hero* shooter = _shooters[i].Get();
        // The four draws come before the existence test, so a vanished shooter uses up as many
        // random numbers as a present one.
        const int a = GameRandom::Range(-1, 2);
        const int p = GameRandom::Range(1, 3);
        const int c = GameRandom::Range(-1, 2);
        const int q = GameRandom::Range(1, 3);
        if (!RoleLink::Exists(shooter)) continue;
        // Scatters the starting points so that several bullets do not overlap: a at -1 with p at 2
        // shifts x by -0.2, and a at 0 leaves x alone.
        const platform::Vec3 from = shooter->transform().position() +
                                    platform::Vec3{p / 10.0f * static_cast<float>(a), q / 10.0f * static_cast<float>(c), 0};
        CombatKit::FlyHit(*shooter, *owner, _bullets[i], from);
    }
    _bullets.clear();
    _shooters.clear();
}

bool 承伤::DealHit(int damage, ShowCallbacks& callbacks, Hero* hero, Hero* old) {
    // A hit on a wall is taken at any distance. Another target must be within range of the owner,
    // and a null one is refused.
    if (!dynamic_cast<Wall*>(old) && (!old || !old->IsTargetInRange(role.Get(), GetRange()))) return false;
    return 承伤2::DealHit(damage, callbacks, hero, old);
}

WK_REGISTER_SKILL(承伤2);
WK_REGISTER_SKILL(承伤);

}  // namespace game::skill
