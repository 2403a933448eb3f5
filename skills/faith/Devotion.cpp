/*
 * Both skills follow the same steps: enlist the role, set or raise its devotion, then let it
 * climb. The order matters, because climbing works through the believer skill that enlisting gives
 * and reads the devotion just written.
 */
#include "skills/faith/Devotion.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/marker/Markers.h"

namespace game::skill {

bool 教化::CanDeal() {
    return BaseSkill::CanDeal() && KeepTargets([this](Hero& candidate) { return Tagged(candidate, Param(2)); });
}

void 教化::Deal() {
    intValue = ParamInt(1);
    if (const 教化强化* more = OnSideWall<教化强化>()) intValue += more->ParamInt(1);
    ForTargets([this](Hero& target) {
        Enlist(target);
        if (target.data) target.data->faith += intValue;
        Climb(target);
    });
}

void 虔诚::Init() {
    Hero* owner = role.Get();
    // An owner that already has devotion keeps it, so the starting value is never put over a
    // higher one.
    if (!RoleLink::Exists(owner) || !owner->data || owner->data->faith > 0) return;
    Enlist(*owner);
    owner->data->faith = ParamInt(2);
    Climb(*owner);
}

WK_REGISTER_SKILL(教化);
WK_REGISTER_SKILL(虔诚);

}  // namespace game::skill
