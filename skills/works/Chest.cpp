/*
 * Gives one random neighbour a lasting find and then removes the chest. CanDeal gathers the
 * candidates, Deal draws and records the find, and Show ends the owner before displaying it.
 */
#include "skills/works/Chest.h"

#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

bool 开箱::CanDeal() {
    // Reset before the base check, so a refused firing does not keep the last find.
    _target = {};
    _attack = 0;
    _coin = 0;
    if (!BaseSkill::CanDeal()) return false;
    return KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(1)); });
}

void 开箱::Deal() {
    if (targets.empty()) return;
    _target = targets[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(targets.size())))];
    // The upper bound is exclusive, so k is 2 or 3 and doubles as the parameter index: 2 means
    // attack, 3 coin.
    const int k = GameRandom::Range(2, 4);
    // The + 1 makes the parameter itself reachable: 5 gives 1 to 5.
    const int amount = GameRandom::Range(1, ParamInt(k) + 1);
    Hero* finder = _target.Get();
    if (!finder || !finder->skill) return;
    if (k == 2) {
        _attack = amount;
        finder->skill->AddAttack(_attack);
    } else {
        _coin = amount;
        finder->skill->AddCoin(_coin);
    }
}

void 开箱::Show() {
    // Copied into locals because OnDead may destroy this skill along with its owner, after which
    // the members must not be read.
    const platform::Ref<Hero> finder = _target;
    const int attack = _attack;
    const int coin = _coin;
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) owner->OnDead(true);
    Hero* hero = finder.Get();
    if (!RoleLink::Exists(hero) || !hero->skill) return;
    if (attack > 0) hero->skill->AddShow(attack, TipType::Attack);
    if (coin > 0) hero->skill->AddShow(coin, TipType::Coin);
}

WK_REGISTER_SKILL(开箱);

}  // namespace game::skill
