/*
 * Lets the owner drink durability from one prey, with a possible theft and conversion after it.
 * CanDeal draws the prey into _target, Deal changes the records and keeps the amounts, and Show
 * displays those amounts and runs the conversions. The amounts must outlive Deal because Show
 * reads them later, when the prey may already have been replaced.
 */
#include "skills/blood/Drain.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "skills/blood/BloodKit.h"
#include "skills/blood/Conversion.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"
#include "skills/marker/Markers.h"

namespace game::skill {

bool 吸血::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    // Emptied before the filter, so that a search without a match does not leave the earlier prey
    // behind.
    _target = {};
    const float a = static_cast<float>(BloodKit::UnbuffedAttack(*role.Get()));
    const std::string prey = Param(3);
    const float gap = static_cast<float>(ParamInt(2));
    // A gap exactly equal to the parameter is enough: attack 10 against strength 7 passes with
    // parameter 2 at 3, where the strict test of 血瘟 would refuse it.
    if (!KeepTargets([&](Hero& candidate) { return Tagged(candidate, prey) && a - BloodKit::Strength(candidate) >= gap; }))
        return false;
    // KeepTargets has just succeeded, so the list to draw from is not empty.
    _target = targets[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(targets.size())))];
    return true;
}

void 吸血::Deal() {
    Hero* prey = _target.Get();
    Hero* owner = role.Get();
    if (!RoleLink::Exists(prey) || !RoleLink::Exists(owner)) return;
    intValue = ParamInt(1);
    WearDown(*prey, intValue);
    BloodKit::Heal(*owner, intValue);
    // Both amounts are cleared first, or a drink without theft would show the previous one again.
    _attack = 0;
    _coin = 0;
    if (OnSideWall<吸血强化>()) Steal(*prey);
}

void 吸血::Steal(Hero& prey) {
    SkillController* own = Controller();
    if (!own || !prey.data) return;
    // A plain draw: a prophecy makes no difference to what is stolen.
    if (GameRandom::Range(0.0f, 1.0f) < 0.5f) {
        // The amount is limited by what the prey has: with intValue 3 and an attack of 2, 2 is
        // taken. A negative attack gives 0, not a reversed theft.
        _attack = std::max(0, std::min(prey.data->GetAttack(), intValue));
        // The loss goes to attackExtra, not to the attackBuff that round-long effects such as 血液操纵
        // change.
        prey.data->attackExtra -= _attack;
        own->AddAttack(_attack);
    } else {
        _coin = std::max(0, std::min(prey.data->GetCoin(), intValue));
        prey.data->coin -= _coin;
        own->AddCoin(_coin);
    }
}

void 吸血::Show() {
    Hero* prey = _target.Get();
    Hero* owner = role.Get();
    if (!RoleLink::Exists(prey) || !RoleLink::Exists(owner)) return;
    BaseSkill::Show();
    // Both durability displays come before the conversion, while the prey is still on its cell.
    BloodKit::ShowDurability(*prey, -intValue);
    BloodKit::ShowDurability(*owner, intValue);
    const platform::Ref<Hero> ownerRef(owner);
    // The swap can remove the prey, so the raw pointer must not be used after this call. The code
    // below reads _target and ownerRef again and tests them.
    Convert(*prey);
    // The prey's numbers changed in Deal; after a conversion its new role shows no theft.
    Hero* left = _target.Get();
    SkillController* own = Controller();
    if (_attack > 0) {
        if (RoleLink::Exists(left) && left->skill) left->skill->AddShow(-_attack, TipType::Attack);
        if (own) own->AddShow(_attack, TipType::Attack);
        if (RoleLink::Exists(left)) RoleLink::ShowBars(*left);
        if (Hero* me = ownerRef.Get(); RoleLink::Exists(me)) RoleLink::ShowBars(*me);
    }
    if (_coin > 0) {
        if (RoleLink::Exists(left) && left->skill) left->skill->AddShow(-_coin, TipType::Coin);
        if (own) own->AddShow(_coin, TipType::Coin);
    }
}

void 吸血::Convert(Hero& prey) {
    SkillController* own = Controller();
    if (!own) return;
    const platform::Ref<Hero> ref(&prey);
    // The mark comes first because the conversion replaces the role that would carry it. The
    // handle is then tested again before the second skill gets the prey.
    if (血奴转化* mark = own->Get<血奴转化>()) mark->Mark(prey);
    if (Hero* still = ref.Get(); RoleLink::Exists(still))
        if (吸血鬼转化* turn = own->Get<吸血鬼转化>()) turn->Convert(*still);
}

WK_REGISTER_SKILL(吸血);

}  // namespace game::skill
