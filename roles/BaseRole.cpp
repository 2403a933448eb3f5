/*
 * Ticks one unit; a part whose handle is empty is skipped. The views are ticked only for a Hero,
 * since their Loop takes one.
 */
#include "roles/BaseRole.h"

#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "roles/RoleStateController.h"
#include "skills/framework/SkillController.h"

namespace game {

bool BaseRole::Loop(float t) {
    if (IRoleViews* views = RoleLinks::views.Get())
        if (auto* hero = dynamic_cast<Hero*>(this)) views->Loop(*hero, t);
    if (skill::SkillController* s = skill.Get()) s->OnUpdate(t);
    if (RoleStateController* c = controller.Get()) c->Loop(t);
    return true;
}

}  // namespace game
