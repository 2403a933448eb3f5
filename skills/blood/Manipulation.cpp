/*
 * Moves attack from tagged enemies to the owner through attackBuff on both sides. CanDeal fills
 * targets from the opposing camp's list, Deal applies the loss and sums it in _num, and Show
 * repeats the same two numbers as tips.
 */
#include "skills/blood/Manipulation.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/blood/BloodKit.h"
#include "skills/framework/RoleLink.h"
#include "skills/marker/Markers.h"

namespace game::skill {

bool 血液操纵::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const Hero* owner = role.Get();
    const RoleMgr* mgr = RoleMgr::GetMe();
    if (!mgr) return false;
    // The list is copied into targets, so the erasing below does not touch the manager's own list.
    targets = owner->camp == Camp::Blue ? mgr->reds : mgr->blues;
    const std::string tag = Param(2);
    std::erase_if(targets, [&](const platform::Ref<Hero>& ref) {
        const Hero* enemy = ref.Get();
        return !RoleLink::Exists(enemy) || !Tagged(*enemy, tag);
    });
    return !targets.empty();
}

void 血液操纵::Deal() {
    intValue = ParamInt(1);
    // With parameter 1 at 2 and a wall bonus of 1, each of three enemies loses 3 and the owner
    // gains 9.
    if (const 血液强化* more = OnSideWall<血液强化>()) intValue += more->ParamInt(1);
    _num = 0;
    ForTargets([this](Hero& enemy) {
        if (!enemy.data) return;
        enemy.data->attackBuff -= intValue;
        // Counted only after the record test, so an enemy without a record adds nothing to the
        // owner's gain.
        _num += intValue;
    });
    if (Hero* owner = role.Get(); RoleLink::Exists(owner) && owner->data) owner->data->attackBuff += _num;
}

void 血液操纵::Show() {
    BaseSkill::Show();
    ForTargets([this](Hero& enemy) { BloodKit::ShowAttack(enemy, -intValue); });
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) BloodKit::ShowAttack(*owner, _num);
}

WK_REGISTER_SKILL(血液操纵);

}  // namespace game::skill
