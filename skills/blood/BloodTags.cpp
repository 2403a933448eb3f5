/*
 * Two skills that move the owner's own durability in opposite directions, one point at a firing.
 * Deal changes the record and Show then displays the same step. 吸血鬼标签 also raises the full value
 * once in Init, while 血奴标签 adds a test so that it fires only on a worn owner.
 */
#include "skills/blood/BloodTags.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/blood/BloodKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- 吸血鬼标签 ------------------------------------------------------------------------------

void 吸血鬼标签::Init() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || !owner->data) return;
    // This adds to the value already on the record, so each Init raises it once more.
    owner->data->int_durability += ParamInt(1);
    // The 0 asks for a redrawn bar without a tip.
    BloodKit::ShowDurability(*owner, 0);
}

void 吸血鬼标签::Deal() {
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) WearDown(*owner, 1);
}

void 吸血鬼标签::Show() {
    BaseSkill::Show();
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) BloodKit::ShowDurability(*owner, -1);
}

// ---- 血奴标签 --------------------------------------------------------------------------------

bool 血奴标签::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const Hero* owner = role.Get();
    // At full durability the skill does not fire; otherwise Show would announce a +1 that Heal had
    // cut away.
    return owner->data && owner->data->GetDurability() < owner->data->int_durability;
}

void 血奴标签::Deal() {
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) BloodKit::Heal(*owner, 1);
}

void 血奴标签::Show() {
    BaseSkill::Show();
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) BloodKit::ShowDurability(*owner, 1);
}

WK_REGISTER_SKILL(吸血鬼标签);
WK_REGISTER_SKILL(血奴标签);

}  // namespace game::skill
