/*
 * Adds one tag to fitting roles, offered singly through DealExtraSkill or as a whole camp through
 * ExtraSkill.
 */
#include "skills/grant/Bloodline.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/framework/RoleLink.h"
#include "skills/grant/GrantList.h"

namespace game::skill {

void 血脉升级::DealExtraSkill(Hero* hero) {
    if (!RoleLink::Exists(hero) || RoleLink::IsDead(*hero) || !hero->data) return;
    const std::string tag = Param(1);
    // The first test makes a repeated offer harmless: a role that already has the tag stays
    // unchanged.
    if (hero->HasTag(tag) || !hero->HasTag(Param(2)) || hero->data->id == Param(3)) return;
    hero->AddTag(ClassName(), tag);
}

void 血脉升级::ExtraSkill() {
    GrantList::OfferSide(*this, *this);
}

WK_REGISTER_SKILL(血脉升级);

}  // namespace game::skill
