/*
 * Lets believers pay belief for a lasting gain in their owner's attack, and gives a plain attack
 * bonus for the round. For the paid gain, CanDeal picks the payers and checks that together they
 * can cover the cost. Show then takes the payment and adds the attack, so the gain and its display
 * happen together.
 */
#include "skills/faith/HolyPower.h"

#include <algorithm>

#include "data/records/RoleData.h"
#include "frame/GameRandom.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"
#include "skills/marker/Markers.h"

namespace game::skill {

bool 神圣之力::KeepPayers() {
    return KeepBelievers([this](Hero& candidate) { return Tagged(candidate, Param(2)) && Belief(candidate) > 0; });
}

// KeepPayers has to come before TargetsBelief, because it fills the list that is summed.
bool 神圣之力::CanDeal() { return BaseSkill::CanDeal() && KeepPayers() && TargetsBelief() >= ParamInt(3); }

void 神圣之力::Show() {
    int owed = ParamInt(3);
    int left = TargetsBelief();
    // Checked again because the belief may have been spent since CanDeal.
    if (left < owed) return;
    BaseSkill::Show();
    ForTargets([&](Hero& payer) {
        if (!payer.data) return;
        const int held = Belief(payer);
        // The payers after this one hold left - held: when that cannot pay what is owed, this one pays the
        // difference at least.
        const int least = left - held - owed < 0 ? std::min(held + owed - left, held) : 0;
        // The upper bound is exclusive, hence held + 1. Take a cost of 5 and payers holding 4 and
        // 3: the first pays at least 4 + 5 - 7 = 2. If it pays 2, the second must pay all 3; if it
        // pays 4, the second pays 1 to 3.
        const int paid = GameRandom::Range(least, held + 1);
        payer.data->belief -= paid;
        LabelBelief(payer);
        owed -= paid;
        // Falls by what the payer held, not by what it paid, so `left` stays the sum held by the
        // payers still to come.
        left -= held;
    });
    intValue = ParamInt(1);
    if (const 神圣强化* more = OnSideWall<神圣强化>()) intValue += more->ParamInt(1);
    if (SkillController* own = Controller()) {
        own->AddAttack(intValue);
        own->AddShow(intValue, TipType::Attack);
    }
}

bool 精锐装备::Compute() {
    intValue = ParamInt(1);
    return true;
}

WK_REGISTER_SKILL(神圣之力);
WK_REGISTER_SKILL(精锐装备);

}  // namespace game::skill
