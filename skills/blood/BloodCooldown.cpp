/*
 * Keeps a skill's cooldown in the owner's record instead of in the skill object. Init makes the
 * entry, ReInit lowers it, CanDeal reads it through Left, and Restart refills it. When the owner
 * or the entry is gone, Left gives 0 and the writers do nothing.
 */
#include "skills/blood/BloodCooldown.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

std::string BloodCooldown::Key() const { return data ? data->id : std::string(); }

int* BloodCooldown::Counter() const {
    const Hero* owner = role.Get();
    data::RoleData* d = RoleLink::Exists(owner) ? RoleLink::DataOf(*owner) : nullptr;
    if (!d) return nullptr;
    return d->skillExtras.Get(Key());
}

void BloodCooldown::Init() {
    const Hero* owner = role.Get();
    data::RoleData* d = RoleLink::Exists(owner) ? RoleLink::DataOf(*owner) : nullptr;
    // An entry that exists is left as it stands, even at 0 or below, so creating the skill again
    // does not reset a running cooldown.
    if (d && !d->skillExtras.Get(Key())) d->skillExtras.insert_or_assign(Key(), 0);
}

void BloodCooldown::ReInit() {
    // There is no floor: an idle skill goes on to -1, -2 and so on. After Restart with a parameter
    // of 3, the third call brings 0 and CanDeal passes again.
    if (int* counter = Counter()) --*counter;
}

bool BloodCooldown::CanDeal() { return BaseSkill::CanDeal() && Left() <= 0; }

int BloodCooldown::Left() const {
    const int* counter = Counter();
    return counter ? *counter : 0;
}

void BloodCooldown::Restart() {
    if (int* counter = Counter()) *counter = ParamInt(CooldownParam());
}

}  // namespace game::skill
