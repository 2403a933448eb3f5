/*
 * Hands one skill to a whole side and records each grant in _skills, so that all of them can be
 * withdrawn together.
 */
#include "skills/unique/GrantAllUnique.h"

#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

void 附加全部唯一::Delete() {
    唯一::Delete();
    BattleEnd();
}

void 附加全部唯一::BarrierStart() {
    if (CanDeal()) GrantList::OfferSide(*this, *this);
}

void 附加全部唯一::BattleEnd() { _skills.DeleteAll(); }

void 附加全部唯一::DealExtraSkill(Hero* hero) {
    // Exists comes before IsDead, which needs a real role; Has stops a second grant to the same
    // one.
    if (!CanDeal() || !RoleLink::Exists(hero) || RoleLink::IsDead(*hero) || Has(hero)) return;
    _skills.Grant(hero, Param(1));
}

WK_REGISTER_SKILL(附加全部唯一);

}  // namespace game::skill
