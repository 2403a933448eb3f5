#include "roles/BaseRole.h"

#include "roles/Hero.h"
#include "roles/RoleHooks.h"
#include "roles/RoleStateController.h"
#include "skills/framework/SkillController.h"

namespace game {

bool BaseRole::Loop(float t) {
    if (auto* hero = dynamic_cast<Hero*>(this); hero && RoleHooks::views.loop) RoleHooks::views.loop(*hero, t);
    if (skill::SkillController* s = skill.Get()) s->OnUpdate(t);
    if (RoleStateController* c = controller.Get()) c->Loop(t);
    return true;
}

}  // namespace game
