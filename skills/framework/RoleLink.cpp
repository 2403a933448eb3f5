/*
 * Forwards the skill framework's questions and requests to the role, the role manager or the
 * views. An absent manager gives null or an empty list, and absent views or state machine make a
 * request do nothing, apart from the callback of a paying tip. Functions that take a Hero
 * reference do not test it, so callers check Exists first.
 */
#include "skills/framework/RoleLink.h"

#include "data/records/RoleData.h"
#include "roles/Hero.h"
#include "roles/RoleLinks.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"

namespace game::skill::RoleLink {

// The null test must come first, since the other two read the object.
bool Exists(const Hero* hero) { return hero && hero->IsAliveNow() && !hero->IsDestroying(); }

platform::Ref<Hero> RefOf(Hero* hero) { return platform::Ref<Hero>(hero); }

bool IsDead(const Hero& hero) { return hero.isDead; }

Camp CampOf(const Hero& hero) { return hero.camp; }

data::RoleData* DataOf(const Hero& hero) { return hero.data.get(); }

SkillController* SkillsOf(const Hero& hero) { return hero.skill.Get(); }

Vector2Int CellOf(const Hero& hero) { return hero.cell; }

int AttackOf(const Hero& hero) { return hero.data ? hero.data->GetAttack() : 0; }

Hero* PlayerWall() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    return mgr ? mgr->wall.Get() : nullptr;
}

Hero* Boss() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    return mgr ? mgr->boss.Get() : nullptr;
}

std::vector<platform::Ref<Hero>> Reds() {
    const RoleMgr* mgr = RoleMgr::GetMe();
    // The caller gets its own list of handles, so enemies may join or leave the board while it is
    // walked.
    return mgr ? mgr->reds : std::vector<platform::Ref<Hero>>{};
}

void AddTip(Hero& hero, const std::string& msg, TipType type, int state) {
    if (IRoleViews* views = RoleLinks::views.Get()) views->AddTextTip(hero, msg, type, state);
}

void AddTip(Hero& hero, int value, TipType type, int state) {
    if (IRoleViews* views = RoleLinks::views.Get()) views->AddTip(hero, value, type, state);
}

void AddTip(Hero& hero, int value, TipType type, int state, std::function<void()> onEnd) {
    if (IRoleViews* views = RoleLinks::views.Get()) {
        views->AddPayingTip(hero, value, type, state, std::move(onEnd));
    } else if (onEnd) {
        // With no tip to end, the callback would otherwise never run and its work would be lost.
        onEnd();
    }
}

void ShowBars(Hero& hero) {
    if (IRoleViews* views = RoleLinks::views.Get()) views->ShowBars(hero);
}

void PlayShow(Hero& hero) {
    if (RoleStateController* machine = hero.controller.Get()) machine->NextState(false, RoleState::Show);
}

}  // namespace game::skill::RoleLink
