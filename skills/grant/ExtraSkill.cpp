/*
 * Hands one skill record to the roles of a side that meet a condition, and takes it back later.
 * The camp sweep and the offer of a single role both end in DealExtraSkill, which asks Accepts for
 * the condition and GrantedId for the record, then calls Granted. Subclasses change those steps
 * and leave the order alone.
 */
#include "skills/grant/ExtraSkill.h"

#include <algorithm>

#include "data/DataMgr.h"
#include "data/records/RoleData.h"
#include "data/run/RunModel.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/framework/RoleLink.h"
#include "skills/grant/GrantList.h"
#include "skills/range/BoardBox.h"

namespace game::skill {

// ---- 附加技能 ---------------------------------------------------------------------

void 附加技能::ExtraSkill() {
    GrantList::OfferSide(*this, *this);
}

void 附加技能::DealExtraSkill(Hero* hero) {
    // Exists has to come first, since the later tests dereference hero.
    if (!RoleLink::Exists(hero) || RoleLink::IsDead(*hero) || Has(hero) || !Accepts(*hero)) return;
    if (BaseSkill* made = skills.Grant(hero, GrantedId())) Granted(*hero, *made);
}

void 附加技能::BattleEnd() { skills.DeleteAll(); }

void 附加技能::Delete() {
    BaseSkill::Delete();
    // After an earlier BattleEnd the list is already empty, so this second call deletes nothing.
    BattleEnd();
}

bool 附加技能::Accepts(const Hero& hero) { return hero.data && hero.data->string_name == Param(2); }

// ---- its kinds --------------------------------------------------------------------

bool 附加技能0::Accepts(const Hero& /*hero*/) { return true; }

bool 附加技能2::Accepts(const Hero& hero) {
    const std::string second = Param(3);
    return hero.HasTag(Param(2)) && (second.empty() || hero.HasTag(second));
}

void 附加技能角落::Init() {
    // Running Init again replaces the corners of a level instead of adding a second entry.
    for (const auto& entry : data::DataMgr::maps) _posMap.insert_or_assign(entry.first, BoardBox::OfLevel(entry.first).Corners());
}

bool 附加技能角落::Accepts(const Hero& hero) {
    // A level without an entry yields null, and then no role is accepted.
    const auto* corners = _posMap.Get(data::RunModel::CurrentLevel(hero.camp));
    return corners && std::find(corners->begin(), corners->end(), hero.cell) != corners->end();
}

bool 警戒::CanDeal() {
    RoleMgr* mgr = RoleMgr::GetMe();
    const Hero* owner = role.Get();
    if (!mgr || !RoleLink::Exists(owner)) return false;
    const std::string wanted = Param(1);
    const HeroList& side = mgr->GetRoles(RoleLink::CampOf(*owner));
    return std::any_of(side.begin(), side.end(), [&](const platform::Ref<Hero>& h) {
        return h && h->data && h->data->string_name == wanted;
    });
}

// The named role is looked for anew at each offer: once it has left the side's list no new grants
// are made, while earlier ones stay.
bool 警戒::Accepts(const Hero& hero) { return CanDeal() && hero.HasTag(Param(3)); }

void 警戒::Granted(Hero& hero, BaseSkill& skill) {
    RoleLink::AddTip(hero, skill.data ? skill.data->string_name : std::string(), TipType::None, 0);
}

WK_REGISTER_SKILL(附加技能);
WK_REGISTER_SKILL(附加技能0);
WK_REGISTER_SKILL(附加技能2);
WK_REGISTER_SKILL(附加技能角落);
WK_REGISTER_SKILL(警戒);

}  // namespace game::skill
