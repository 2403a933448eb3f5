/*
 * Places a companion skill on the wall of the owner's side and keeps a handle to it. Explicit
 * deletion and plain destruction of the object both end in DeleteEffect, so the companion does not
 * outlive its maker.
 */
#include "skills/faith/Spokesman.h"

#include <memory>

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

void 代言人::Init() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    const Hero* owner = role.Get();
    Wall* wall = mgr && owner ? mgr->GetWall(owner) : nullptr;
    SkillController* skills = wall ? wall->skill.Get() : nullptr;
    if (!skills) return;
    auto record = std::make_shared<data::SkillData>();
    record->string_type = 代言人实现::TypeName();
    record->tag_trigger = ESkillTrigger::All;
    if (data) record->map_num = data->map_num;
    _skill = platform::Ref<BaseSkill>(skills->Create(record));
}

void 代言人::DeleteEffect() {
    if (BaseSkill* effect = SkillController::Live(_skill)) effect->Delete();
    // Delete is followed by OnDestroy, so the cleared handle lets the second call find nothing to
    // remove.
    _skill.Reset();
}

void 代言人::Delete() {
    BaseSkill::Delete();
    DeleteEffect();
}

void 代言人::OnDestroy() {
    DeleteEffect();
    BaseSkill::OnDestroy();
}

WK_REGISTER_SKILL(代言人);
WK_REGISTER_SKILL(代言人实现);

}  // namespace game::skill
