/*
 * Runs each harvest in two passes over the same targets: CanDeal keeps the resources, Deal wears
 * them down, and Show displays the wear and pays. Deal leaves the silver per unit in intValue and
 * the wear in _per, and Show pays from those, so Deal has to run first. The kinds plug in through
 * hooks for what is a resource, who may harvest, how much one harvest wears and what comes with
 * it.
 */
#include "skills/economy/Harvest.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/economy/EconomyMarkers.h"
#include "skills/framework/RoleLink.h"
#include "skills/marker/Modifiers.h"

namespace game::skill {

// ---- the family -------------------------------------------------------------------

bool HarvestSkill::CanDeal() {
    if (!BaseSkill::CanDeal() || !MayHarvest()) return false;
    return KeepTargets([this](Hero& candidate) { return IsResource(candidate); });
}

void HarvestSkill::Deal() {
    intValue = ParamInt(2);
    // Stored rather than asked for again in Show, so the payment matches the wear taken even if
    // the wall's marker changes in between.
    _per = WearEach();
    ForTargets([this](Hero& target) {
        WearDown(target, _per);
        OnHarvest(target);
    });
}

void HarvestSkill::Show() {
    BaseSkill::Show();
    ForTargets([this](Hero& target) {
        ShowWear(target, _per);
        // With parameter 2 at 3 and a wear of 2, each target pays 6.
        PayTip(target, intValue * _per);
        OnShowHarvest(target);
    });
}

bool HarvestSkill::IsStockOf(Hero& candidate) const {
    return HasId(candidate, Param(3)) && candidate.data->GetDurability() > 0;
}

// ---- 挖矿 -------------------------------------------------------------------------

int 挖矿::WearEach() const { return OnPlayerWall<高效开采>() ? 2 : 1; }

void 挖矿::OnShowHarvest(Hero& target) {
    if (!target.skill) return;
    if (宝石* gem = target.skill->Get<宝石>()) gem->Show();
}

// ---- 狩猎 -------------------------------------------------------------------------

bool 狩猎::IsResource(Hero& candidate) {
    const Hero* owner = role.Get();
    if (!owner || !owner->data || !candidate.data) return false;
    if (!Tagged(candidate, Param(4)) || !Tagged(candidate, Param(5))) return false;
    // With parameter 3 at 2, a hunter of rarity 4 takes prey of rarity 2 or lower.
    return owner->data->int_rare - candidate.data->int_rare >= ParamInt(3);
}

void 狩猎::OnHarvest(Hero& /*target*/) {
    if (狩猎训练* training = OnOwner<狩猎训练>())
        if (SkillController* own = Controller()) own->AddAttack(training->intValue);
}

// The display half of OnHarvest: the attack itself was added in Deal, so this must not add it
// again.
void 狩猎::OnShowHarvest(Hero& /*target*/) {
    if (狩猎训练* training = OnOwner<狩猎训练>())
        if (SkillController* own = Controller()) own->AddShow(training->intValue, TipType::Attack);
}

WK_REGISTER_SKILL(伐木);
WK_REGISTER_SKILL(挖矿);
WK_REGISTER_SKILL(狩猎);

}  // namespace game::skill
