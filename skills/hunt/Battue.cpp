/*
 * Chooses prey in CanDeal, wears it down in Deal and rewards the owner in Show, with intValue
 * carrying the wear from Deal to Show.
 */
#include "skills/hunt/Battue.h"

#include "roles/Hero.h"
#include "skills/hunt/HuntKit.h"

namespace game::skill {

bool 围猎::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    return KeepTargets([this](Hero& candidate) {
        return !candidate.isDead && Tagged(candidate, Param(1)) && Tagged(candidate, Param(2)) &&
               !Tagged(candidate, Param(3));
    });
}

void 围猎::Deal() {
    intValue = ParamInt(4);
    ForTargets([this](Hero& target) { WearDown(target, intValue); });
}

void 围猎::Show() {
    BaseSkill::Show();
    int sum = 0;
    ForTargets([&](Hero& target) {
        ShowWear(target, intValue);
        // With intValue 2 and three prey, sum ends at 6, the value handed to Gain.
        sum += intValue;
    });
    HuntKit::Gain(*this, sum, TipType::Attack);
    HuntKit::ShowGain(*this, sum, TipType::Attack);
}

WK_REGISTER_SKILL(围猎);

}  // namespace game::skill
