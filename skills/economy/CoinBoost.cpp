/*
 * Works out extra coin and adds it to role records, then shows the amounts. CanDeal gathers
 * targets or sets the amount, Deal writes to the records, and Show repeats the stored figures. The
 * owner skills pass their sum through intValue to a common Deal, the target skills keep a share
 * per role in _values, and 耕作 goes through each target's skill controller instead of coinBuff.
 */
#include "skills/economy/CoinBoost.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/economy/EconomyMarkers.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- on the owner -----------------------------------------------------------------

void OwnerCoinSkill::Deal() {
    if (Hero* owner = role.Get(); owner && owner->data) owner->data->coinBuff += intValue;
}

void OwnerCoinSkill::Show() {
    BaseSkill::Show();
    ShowMore();
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) CoinTip(*owner, intValue);
}

// The chance is drawn inside the check, so asking twice draws twice. With parameter 1 at 0.25,
// draws up to 0.25 succeed.
bool 丰收::CanDeal() { return BaseSkill::CanDeal() && Random(0, 1) <= ParamFloat(1); }

void 丰收::Deal() {
    const Hero* owner = role.Get();
    intValue = owner && owner->data ? owner->data->GetCoin() * ParamInt(2) : 0;
    OwnerCoinSkill::Deal();
}

bool 流通::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    // The sum is built up in the loop, so it has to start from 0: three matching roles at
    // parameter 1 = 2 give 6, and none gives false.
    intValue = 0;
    targets = InRange();
    for (const auto& ref : targets)
        if (Hero* hero = ref.Get(); hero && Named(*hero, Param(2))) intValue += ParamInt(1);
    return intValue > 0;
}

bool 收税::CanDeal() {
    if (!BaseSkill::CanDeal() || !OwnerIsBlue()) return false;
    return KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(2)); });
}

// Deal and ShowMore both ask here, so the attack tip follows the same rule as the change itself.
int 收税::AttackChange() const {
    const 强征* levy = OnOwner<强征>();
    if (!levy || OnPlayerWall<麻木>()) return 0;
    return levy->ParamInt(2);
}

void 收税::Deal() {
    int each = ParamInt(1);
    // 麻木 cancels just the attack change; this coin bonus stays. With parameter 1 at 2 and a levy
    // of 1, four taxed roles bring 4 × 3 = 12.
    if (const 强征* levy = OnOwner<强征>()) each += levy->ParamInt(1);
    const int change = AttackChange();
    intValue = 0;
    ForTargets([&](Hero& target) {
        intValue += each;
        // The change goes into attack itself, not into attackBuff.
        if (target.data) target.data->attack += change;
    });
    // The base adds intValue to the owner, so it has to run after the loop has finished the sum.
    OwnerCoinSkill::Deal();
}

void 收税::ShowMore() {
    const int change = AttackChange();
    if (change == 0) return;
    ForTargets([change](Hero& target) { NumberTip(target, change, TipType::Attack); });
}

// ---- on the roles in range --------------------------------------------------------

void TargetCoinSkill::Deal() {
    _values.clear();
    ForTargets([this](Hero& target) {
        const int share = Share(target);
        if (target.data) target.data->coinBuff += share;
        // The share is stored so that Show displays the number really added rather than working it
        // out again from a record that has changed since.
        _values[&target] = share;
    });
}

void TargetCoinSkill::Show() {
    BaseSkill::Show();
    ForTargets([this](Hero& target) {
        const auto it = _values.find(&target);
        CoinTip(target, it == _values.end() ? 0 : it->second);
    });
}

bool 信仰::CanDeal() {
    return BaseSkill::CanDeal() && KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(2)); });
}

void 信仰::Deal() {
    // Share reads floatValue, so it must be set before the base Deal asks for the shares.
    floatValue = ParamFloat(1);
    TargetCoinSkill::Deal();
}

int 信仰::Share(Hero& target) {
    const float coin = target.data ? static_cast<float>(target.data->GetCoin()) : 0.0f;
    // The cast cuts off the fraction: 0.5 × 3 coin gives 1, while 0.2 × 3 gives 0 and is lifted to
    // 1. A target without a record also comes out at 1.
    const int bonus = static_cast<int>(floatValue * coin);
    return bonus < 1 ? 1 : bonus;
}

bool 贸易::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    // Share hands this same amount to each target, so it is set here before the base Deal runs.
    intValue = ParamInt(1);
    return KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(2)) && Tagged(candidate, Param(3)); });
}

// ---- for good ---------------------------------------------------------------------

bool 耕作::CanDeal() {
    return BaseSkill::CanDeal() && KeepTargets([this](Hero& candidate) { return HasId(candidate, Param(2)); });
}

void 耕作::Deal() {
    intValue = ParamInt(1);
    ForTargets([this](Hero& target) {
        if (target.skill) target.skill->AddCoin(intValue);
    });
}

void 耕作::Show() {
    BaseSkill::Show();
    ForTargets([this](Hero& target) {
        // The amount is queued on the target's controller, the same place Deal added the coin,
        // rather than shown through CoinTip.
        if (target.skill) target.skill->AddShow(intValue, TipType::Coin);
    });
}

WK_REGISTER_SKILL(丰收);
WK_REGISTER_SKILL(流通);
WK_REGISTER_SKILL(收税);
WK_REGISTER_SKILL(信仰);
WK_REGISTER_SKILL(贸易);
WK_REGISTER_SKILL(耕作);

}  // namespace game::skill
