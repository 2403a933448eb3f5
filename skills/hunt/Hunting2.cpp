/*
 * Narrows the harvest to weaker tagged prey, sets the wear per prey, and pays the hunter for prey
 * whose bar broke; the overrides plug into HarvestSkill, while HuntKit does the strength and gain
 * arithmetic.
 */
#include "skills/hunt/Hunting2.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/views/DpBar.h"
#include "skills/hunt/HuntKit.h"
#include "skills/marker/Markers.h"

namespace game::skill {

bool 狩猎2::IsResource(Hero& candidate) {
    const Hero* owner = role.Get();
    if (!owner || !candidate.data || !Tagged(candidate, Param(4))) return false;
    // With strength 12.5, attack 10 and parameter 3 at 2, the gap of 2.5 passes; attack 11 leaves
    // 1.5 and fails.
    const float gap = HuntKit::HunterStrength(*owner) - static_cast<float>(candidate.data->GetAttackNoBuff());
    return gap >= static_cast<float>(ParamInt(3));
}

int 狩猎2::WearEach() const { return OnOwner<专业猎手>() ? 2 : 1; }

void 狩猎2::OnShowHarvest(Hero& target) {
    const DpBar* bar = target.dpBar.Get();
    if (!bar || !bar->isDead || !target.data || !OnSideWall<猎血强化>()) return;
    const int attack = target.data->GetAttackNoBuff();
    const int coin = target.data->GetCoinNoBuff();
    HuntKit::Gain(*this, attack, TipType::Attack);
    HuntKit::Gain(*this, coin, TipType::Coin);
    HuntKit::ShowGain(*this, attack, TipType::Attack);
    HuntKit::ShowGain(*this, coin, TipType::Coin);
}

WK_REGISTER_SKILL(狩猎2);

}  // namespace game::skill
