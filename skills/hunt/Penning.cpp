/*
 * Turns penned animals into lasting coin in steps that must run in order: CanDeal picks the
 * targets, Deal grants the coin and marks the animals dead, and Show reuses the same targets and
 * intValue.
 */
#include "skills/hunt/Penning.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/hunt/HuntKit.h"
#include "skills/marker/Markers.h"

namespace game::skill {

bool 圈养::CanDeal() {
    if (!BaseSkill::CanDeal()) return false;
    const Hero* owner = role.Get();
    if (!owner->data) return false;
    return KeepTargets([&](Hero& candidate) {
        return candidate.data && Tagged(candidate, Param(1)) && Tagged(candidate, Param(2)) &&
               owner->data->int_rare - candidate.data->int_rare >= ParamInt(4);
    });
}

void 圈养::Deal() {
    if (targets.empty()) return;
    int each = ParamInt(3);
    if (const 圈养强化* more = OnSideWall<圈养强化>()) each += more->ParamInt(1);
    // With parameter 3 at 2, 1 more from 圈养强化 and three animals, intValue is (2 + 1) * 3 = 9.
    intValue = each * static_cast<int>(targets.size());
    HuntKit::Gain(*this, intValue, TipType::Coin);
    ForTargets([](Hero& animal) { animal.isDead = true; });
}

void 圈养::Show() {
    if (targets.empty()) return;
    BaseSkill::Show();
    HuntKit::ShowGain(*this, intValue, TipType::Coin);
    ForTargets([](Hero& animal) { animal.OnDead(true); });
}

WK_REGISTER_SKILL(圈养);

}  // namespace game::skill
