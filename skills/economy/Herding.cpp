/*
 * Two upkeep skills that act at different moments. The herder keeps the roles with stored wool in
 * CanDeal and crops them in Show, with nothing done in Deal. The moat skill waits for the end of
 * the battle and then resets its owner's durability and refreshes the bar.
 */
#include "skills/economy/Herding.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/views/DpBar.h"
#include "roles/views/RoleViews.h"
#include "skills/works/Wool.h"

namespace game::skill {

bool 放牧::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    return KeepTargets([](Hero& candidate) {
        const 羊毛* wool = candidate.skill ? candidate.skill->Get<羊毛>() : nullptr;
        return wool && wool->Stored() > 0;
    });
}

void 放牧::Show() {
    BaseSkill::Show();
    ForTargets([](Hero& target) {
        // The wool is looked up again because CanDeal keeps the roles, not their skills, and a
        // role may have lost it since.
        if (羊毛* wool = target.skill ? target.skill->Get<羊毛>() : nullptr) wool->Crop();
    });
}

void 清理壕沟::BattleEnd() {
    Hero* owner = role.Get();
    if (!owner || !owner->data) return;
    // The field holds the change from the full value int_durability, so 0 means whole.
    owner->data->durability = 0;
    NumberTip(*owner, owner->data->int_durability, TipType::Durable);
    if (!RoleViews::Attach(*owner)) return;
    if (DpBar* bar = owner->dpBar.Get()) bar->ShowBar();
}

WK_REGISTER_SKILL(放牧);
WK_REGISTER_SKILL(清理壕沟);

}  // namespace game::skill
