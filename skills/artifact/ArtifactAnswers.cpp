/*
 * Reads the player's artifact effects through the role manager, from the wall and, for luck, from
 * the player's roles too. A missing manager, wall or skill controller contributes 0 instead of
 * failing.
 */
#include "skills/artifact/ArtifactAnswers.h"

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/artifact/OnCreate.h"
#include "skills/artifact/ShopPassives.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

namespace {

SkillController* PlayerWallSkills() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    const Wall* wall = mgr ? mgr->wall.Get() : nullptr;
    return wall ? wall->skill.Get() : nullptr;
}

}  // namespace

int ArtifactAnswers::RemovalPay() {
    const SkillController* skills = PlayerWallSkills();
    const 消除给钱* pay = skills ? skills->Get<消除给钱>() : nullptr;
    return pay ? pay->intValue : 0;
}

float ArtifactAnswers::Luck() {
    float luck = 0;
    // The running total is handed on from skill to skill, and a wall without skills does not keep
    // the roles below from adding theirs.
    if (SkillController* skills = PlayerWallSkills()) skills->Deal<幸运增加>(luck);
    if (const RoleMgr* mgr = RoleMgr::GetMe())
        for (size_t i = 0; i < mgr->blues.size(); ++i)
            if (const Hero* hero = mgr->blues[i].Get())
                if (SkillController* skills = hero->skill.Get()) skills->Deal<幸运增加>(luck);
    return luck;
}

}  // namespace game::skill
