/*
 * Two skills that turn believers' stored belief into damage. 神罚 empties its tagged believers and
 * spreads the sum over the enemies in list order, while 惩戒 takes a share limited by devotion and
 * strikes one random living enemy. In both, Deal takes the belief and prepares the hits in
 * members, and Show refreshes the labels and delivers those hits. Show therefore depends on the
 * Deal before it.
 */
#include "skills/faith/Punishment.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "skills/combat/CombatKit.h"
#include "skills/faith/HolyLook.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- 神罚 -------------------------------------------------------------------------------------

bool 神罚::CanDeal() {
    return BaseSkill::CanDeal() &&
           KeepBelievers([this](Hero& candidate) { return Tagged(candidate, Param(2)) && Belief(candidate) > 0; });
}

void 神罚::Deal() {
    // The sum has to be taken before the loop below sets each believer's belief to 0.
    intValue = TargetsBelief();
    ForTargets([](Hero& believer) {
        if (believer.data) believer.data->belief = 0;
    });
    _bullets.clear();
    // Kept for Show, which walks the same list in the same order.
    _targets2 = Enemies();
    Hero* owner = role.Get();
    if (!owner) return;
    int pool = intValue;
    for (const auto& ref : _targets2) {
        if (pool <= 0) break;
        Hero* enemy = ref.Get();
        if (!RoleLink::Exists(enemy) || !enemy->data) continue;
        const int attack = enemy->data->GetAttack();
        // An enemy without attack is passed over and uses up nothing from the pool.
        if (attack <= 0) continue;
        // The blow is at most the enemy's attack and at most what is left. With 10 in the pool and
        // an attack of 4, it is 0 to 4, and the rest goes on to the next enemy.
        const int blow = std::min(pool, GameRandom::Range(0, attack + 1));
        pool -= blow;
        // A blow of 0 stores no shot, so Show draws no rays on that enemy.
        if (blow > 0 && !_bullets.contains(enemy)) _bullets[enemy] = CombatKit::FixedHit(*owner, *enemy, blow);
    }
}

void 神罚::Show() {
    BaseSkill::Show();
    ForTargets([](Hero& believer) {
        LabelBelief(believer);
        believer.ShowOrHide(true);
    });
    for (const auto& ref : _targets2) {
        Hero* enemy = ref.Get();
        // The enemy may have gone between Deal and Show, so it is tested again before its shot is
        // looked up.
        if (!RoleLink::Exists(enemy)) continue;
        const auto shot = _bullets.find(enemy);
        if (shot != _bullets.end() && shot->second) HolyLook::StrikeWithRays(*enemy, *shot->second);
    }
}

// ---- 惩戒 -------------------------------------------------------------------------------------

void 惩戒::Gather() {
    targets = BelieversInRange();
    intValue = 0;
    ForTargets([this](Hero& believer) {
        if (!believer.data) return;
        // With devotion 3 and 8 belief stored, the believer gives 3 and keeps 5; with 2 stored, it
        // gives both.
        const int given = std::min(Faith(believer), Belief(believer));
        believer.data->belief -= given;
        intValue += given;
    });
}

void 惩戒::Deal() {
    // Cleared first, so that an early return leaves no target or shot from the previous firing for
    // Show to use.
    _target = {};
    _bulletData = nullptr;
    Gather();
    Hero* owner = role.Get();
    if (intValue <= 0 || !owner) return;
    std::vector<platform::Ref<Hero>> living = Enemies();
    // Enemies lists the dead as well, so they are removed before the random pick.
    std::erase_if(living, [](const platform::Ref<Hero>& ref) { return !CombatKit::Alive(ref.Get()); });
    if (living.empty()) return;
    _target = living[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(living.size())))];
    const int damage = GameRandom::Range(0, intValue);
    _bulletData = CombatKit::FixedHit(*owner, *_target.Get(), damage);
}

void 惩戒::Show() {
    Hero* owner = role.Get();
    Hero* target = _target.Get();
    if (!RoleLink::Exists(target) || !RoleLink::Exists(owner) || intValue <= 0 || !_bulletData) return;
    BaseSkill::Show();
    ForTargets([](Hero& believer) {
        LabelBelief(believer);
        believer.ShowOrHide(true);
    });
    CombatKit::StrikeAtOnce(*owner, *target, *_bulletData);
}

WK_REGISTER_SKILL(神罚);
WK_REGISTER_SKILL(惩戒);

}  // namespace game::skill
