/*
 * Implements four small skills that differ in when they act. 宝石 and 老油条 depend on a random draw in
 * CanDeal, and 宝石 pays later in Show. 耐久增加 changes the role's record in Init, while 狼强化 stores its
 * bonus in Init for BarrierStart to hand out, so Init has to run first.
 */
#include "skills/marker/Modifiers.h"

#include "data/records/RoleData.h"
#include "data/run/RunModel.h"
#include "roles/Hero.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"
#include "skills/marker/Markers.h"
#include "skills/range/RangeIncrease.h"

namespace game::skill {

// ---- 宝石 -------------------------------------------------------------------------

float 宝石::Chance() const {
    float chance = ParamFloat(1);
    // The sum is not clamped: 0.2 here plus 0.1 from the wall gives 0.3. Without a wall or its
    // marker the skill's own parameter stands.
    if (const Hero* wall = RoleLink::PlayerWall(); RoleLink::Exists(wall))
        if (const SkillController* skills = RoleLink::SkillsOf(*wall))
            if (const 优质矿* ore = skills->Get<优质矿>()) chance += ore->ParamFloat(1);
    return chance;
}

bool 宝石::CanDeal() {
    const Hero* owner = role.Get();
    if (!BaseSkill::CanDeal() || RoleLink::CampOf(*owner) != Camp::Blue) return false;
    return Random(0, 1) <= Chance();
}

void 宝石::Show() {
    BaseSkill::Show();
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    const int silver = ParamInt(2);
    // The run is looked up when the callback runs, so if there is none at that moment nothing is
    // paid.
    RoleLink::AddTip(*owner, silver, TipType::CoinPop, 1, [silver] {
        if (data::RunModel* run = data::RunModel::Current()) run->AddCoin(silver);
    });
}

// ---- 老油条 -----------------------------------------------------------------------

bool 老油条::CanDeal() {
    // The comparison is strict, so a draw equal to parameter 1 fails here while 宝石 accepts it.
    if (!BaseSkill::CanDeal() || !(Random(0, 1) < ParamFloat(1))) return false;
    if (Hero* owner = role.Get()) RoleLink::AddTip(*owner, data ? data->string_name : std::string(), TipType::None, 0);
    return true;
}

// ---- 耐久增加 ---------------------------------------------------------------------

void 耐久增加::Init() {
    Hero* owner = role.Get();
    data::RoleData* record = RoleLink::Exists(owner) ? RoleLink::DataOf(*owner) : nullptr;
    if (!record) return;
    const int more = ParamInt(1);
    record->int_durability += more;
    RoleLink::AddTip(*owner, more, TipType::Durable, 1);
    RoleLink::ShowBars(*owner);
}

// ---- 狼强化 -----------------------------------------------------------------------

void 狼强化::Init() { intValue = ParamInt(1); }

// Each name is handled separately, so naming the same skill in both parameters adds the bonus to
// it twice.
void 狼强化::BarrierStart() { 范围增加::GiveToSide(*this, intValue, {Param(2), Param(3)}); }

WK_REGISTER_SKILL(宝石);
WK_REGISTER_SKILL(老油条);
WK_REGISTER_SKILL(耐久增加);
WK_REGISTER_SKILL(狼强化);

}  // namespace game::skill
