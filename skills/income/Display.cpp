/*
 * Picks one number for the owner's badge and shows it. CanDeal stores the value and its kind, and
 * Show displays what was stored, so CanDeal has to run first.
 */
#include "skills/income/Display.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/income/IncomeRules.h"

namespace game::skill {

bool 展示::CanDeal() {
    Hero* owner = role.Get();
    // Also rules out a null owner or record, which the reads below rely on.
    if (!IncomeRules::CanShowOrPay(owner)) return false;
    if (IncomeRules::IsProduceStart()) {
        _type = TipType::Coin;
        intValue = owner->data->GetCoin();
    } else {
        _type = TipType::Attack;
        intValue = owner->data->GetAttack();
    }
    return intValue > 0;
}

void 展示::Show() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    RoleLink::AddTip(*owner, intValue, _type, 0);
    owner->Show(intValue, _type);
}

WK_REGISTER_SKILL(展示);

}  // namespace game::skill
