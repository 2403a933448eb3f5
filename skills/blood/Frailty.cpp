/*
 * Rebuilds the owner's price and full durability from its card when the skill is created, then
 * redraws the bar. Without a card the record keeps its values, though the name tip has already
 * appeared.
 */
#include "skills/blood/Frailty.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/blood/BloodKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

void 脆弱::Init() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || !owner->data) return;
    RoleLink::AddTip(*owner, data ? data->string_name : std::string(), TipType::None, 0);
    const data::RoleRecord card = data::DataMgr::GetRoleData(owner->data->id, -1);
    if (!card) return;
    owner->data->int_cost = card->int_cost + ParamInt(1);
    // Assigned, not added: a card durability of 5 with parameter 2 at -2 gives 3 however often
    // Init runs.
    owner->data->int_durability = card->int_durability + ParamInt(2);
    BloodKit::ShowDurability(*owner, 0);
}

WK_REGISTER_SKILL(脆弱);

}  // namespace game::skill
