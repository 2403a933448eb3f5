/*
 * Turns or marks roles that are not vampires, and restarts the acting skill's cooldown when it
 * does. 吸血鬼转化 and 血奴转化 are handed their target by 吸血, while 血瘟 gathers its own in CanDeal and
 * converts them in Show.
 */
#include "skills/blood/Conversion.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/blood/BloodKit.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- 吸血鬼转化 ------------------------------------------------------------------------------

void 吸血鬼转化::Convert(Hero& target) {
    if (BloodKit::IsVampire(target)) return;
    // The cooldown is spent before the swap, so it counts even if no new role comes of it.
    Restart();
    BloodKit::Convert(*this, target, Param(2));
}

// ---- 血奴转化 --------------------------------------------------------------------------------

void 血奴转化::Mark(Hero& target) {
    if (!target.data || BloodKit::IsVampire(target)) return;
    const std::string key = data ? data->id : std::string();
    // A repeated mark returns before Restart and costs no cooldown. The key is the row's id, so
    // skills from different rows mark independently.
    if (target.data->map_tag && target.data->map_tag->contains(key)) return;
    target.AddTag(key, Param(2));
    NameTip(target, *this);
    Restart();
}

// ---- 血瘟 ------------------------------------------------------------------------------------

bool 血瘟::CanDeal() {
    if (!BloodCooldown::CanDeal()) return false;
    const float a = static_cast<float>(BloodKit::UnbuffedAttack(*role.Get()));
    const std::string victims = Param(2);
    const float gap = static_cast<float>(ParamInt(3));
    return KeepTargets([&](Hero& candidate) {
        // The gap must be exceeded: with an attack of 10 and a gap of 3, a candidate of strength 7
        // is spared and one of 6 is taken.
        return !candidate.isDead && Tagged(candidate, victims) && !BloodKit::IsVampire(candidate) &&
               a - BloodKit::Strength(candidate) > gap;
    });
}

void 血瘟::Show() {
    BaseSkill::Show();
    // Several victims in one display cost a single cooldown, because Restart sets the counter and
    // does not add to it.
    ForTargets([this](Hero& target) { Convert(target); });
}

void 血瘟::Convert(Hero& target) {
    // The state is tested again because the targets were chosen earlier, in CanDeal, and may have
    // changed since.
    if (!RoleLink::Exists(&target) || target.isDead || BloodKit::IsVampire(target)) return;
    Restart();
    BloodKit::Convert(*this, target, Param(1));
}

WK_REGISTER_SKILL(吸血鬼转化);
WK_REGISTER_SKILL(血奴转化);
WK_REGISTER_SKILL(血瘟);

}  // namespace game::skill
