/*
 * Grants skills to roles near the owner at BarrierStart and to single roles offered through
 * DealExtraSkill. The shared base queries the range, holds the grants and deletes them in
 * BattleEnd and Delete; the subclasses decide who gets which record.
 */
#include "skills/grant/NearbyGrant.h"

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

void NearbyGrant::BarrierStart() {
    RoleMgr* mgr = RoleMgr::GetMe();
    const Hero* owner = role.Get();
    if (!mgr || !RoleLink::Exists(owner)) return;
    for (const auto& ref : mgr->GetRolesByRange(owner, GetRange())) DealExtraSkill(ref.Get());
}

void NearbyGrant::BattleEnd() { _skills.DeleteAll(); }

void NearbyGrant::Delete() {
    BaseSkill::Delete();
    BattleEnd();
}

void 附加先攻::DealExtraSkill(Hero* hero) {
    const Hero* owner = role.Get();
    if (!RoleLink::Exists(hero) || RoleLink::IsDead(*hero) || !RoleLink::Exists(owner)) return;
    const std::string second = Param(4);
    if (!hero->HasTag(Param(2)) || (!second.empty() && !hero->HasTag(second))) return;
    // The range is tested here as well, because a role offered singly has not passed the query in
    // BarrierStart.
    if (!owner->IsRoleInRange(hero, GetRange()) || Has(hero)) return;
    _skills.Grant(hero, Param(3));
}

void 附加周围::BarrierStart() {
    if (CanDeal()) NearbyGrant::BarrierStart();
}

void 附加周围::DealExtraSkill(Hero* hero) {
    if (!CanDeal() || !RoleLink::Exists(hero) || RoleLink::IsDead(*hero) || Has(hero)) return;
    _skills.Grant(hero, Param(1));
}

WK_REGISTER_SKILL(附加先攻);
WK_REGISTER_SKILL(附加周围);

}  // namespace game::skill
