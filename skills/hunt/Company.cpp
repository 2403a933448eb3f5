/*
 * Raises the owner's attack and coin toward the best of its companions. CanDeal must run before
 * each Deal: it leaves the best values in _attack and _coin, Deal overwrites them with the amounts
 * to gain, and Show displays those. A second Deal without a new CanDeal would mistake gains for
 * best values.
 */
#include "skills/hunt/Company.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/hunt/HuntKit.h"
#include "skills/marker/Markers.h"

namespace game::skill {

bool 三人行::CanDeal() {
    const Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || owner->isDead || !owner->data) return false;
    targets = InRange();
    _attack = _coin = 0;
    int bestAttack = 0, bestCoin = 0;
    for (const auto& ref : targets) {
        const Hero* companion = ref.Get();
        if (!RoleLink::Exists(companion) || companion->isDead || !companion->data || !Tagged(*companion, Param(2)))
            continue;
        bestAttack = std::max(bestAttack, companion->data->GetAttackNoBuff());
        bestCoin = std::max(bestCoin, companion->data->GetCoinNoBuff());
    }
    // An owner level with the best is not below it, so _attack stays 0.
    if (owner->data->GetAttackNoBuff() < bestAttack) _attack = bestAttack;
    if (owner->data->GetCoinNoBuff() < bestCoin) _coin = bestCoin;
    return _attack != 0 || _coin != 0;
}

void 三人行::Deal() {
    const Hero* owner = role.Get();
    if (!owner || !owner->data) return;
    intValue = ParamInt(1);
    const bool catchUp = OnSideWall<三人行强化>() != nullptr;
    if (_attack > 0) {
        // With a best of 9 and an owner at 6, catching up asks for 3; otherwise the gain is
        // parameter 1, whatever the gap.
        _attack = catchUp ? _attack - owner->data->GetAttackNoBuff() : intValue;
        HuntKit::Gain(*this, _attack, TipType::Attack);
    }
    if (_coin > 0) {
        _coin = catchUp ? _coin - owner->data->GetCoinNoBuff() : intValue;
        HuntKit::Gain(*this, _coin, TipType::Coin);
    }
}

void 三人行::Show() {
    BaseSkill::Show();
    HuntKit::ShowGain(*this, _attack, TipType::Attack);
    HuntKit::ShowGain(*this, _coin, TipType::Coin);
}

WK_REGISTER_SKILL(三人行);

}  // namespace game::skill
