/*
 * Settles a blow on the defender's side by asking other skills in a fixed order. Bear comes first
 * and can end the exchange; otherwise HitByAttack reduces the damage, applies it and lets the
 * defender's side answer with the reduced figure. The wall variant keeps this sequence but puts
 * its questions to the player's roles, apart from its own 减伤2. Skills that agree add their Show to
 * one shared list, so the order of asking also shapes the order of display.
 */
#include "skills/attack/Hit.h"

#include "frame/EventLog.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "skills/attack/Attack.h"
#include "skills/attack/HitPlugs.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

namespace {

// Asks `role`'s skill of one of the classes to change the damage; on yes its Show joins the actions.
bool AskDamage(const Hero* role, std::initializer_list<std::string_view> classes, int& damage, Hero* hero,
               ShowCallbacks& callbacks) {
    BaseSkill* s = HitPlugs::Find(role, classes);
    // Only the one skill found is asked; if it declines, no further skill is tried in this call.
    if (!s || !s->DealDamage(damage, hero)) return false;
    callbacks.push_back(HitPlugs::ShowOf(*s));
    return true;
}

// Asks a bearer skill of `role` to take the hit meant for `defender`.
bool AskBear(const Hero* role, std::initializer_list<std::string_view> classes, int damage, Hero* hero,
             Hero* defender, ShowCallbacks& callbacks) {
    auto* bearer = HitPlugs::Find<IBearHit>(role, classes);
    if (!bearer || !bearer->DealHit(damage, callbacks, hero, defender)) return false;
    // IBearHit does not derive from BaseSkill, and the cast result is dereferenced, so a bearer
    // class has to inherit from both.
    callbacks.push_back(HitPlugs::ShowOf(*dynamic_cast<BaseSkill*>(bearer)));
    return true;
}

// A copy of the player's roles: a skill asked may change the list.
HeroList Blues() {
    RoleMgr* mgr = RoleMgr::GetMe();
    return mgr ? mgr->blues : HeroList{};
}

}  // namespace

// ---- 被击 ---------------------------------------------------------------------------------------------

bool 被击::Bear(int damage, ShowCallbacks& callbacks, Hero* hero) {
    // Counting an empty blow as borne ends it here: no reduction, answer or kill bonus follows.
    if (damage <= 0) return true;
    Hero* owner = role.Get();
    RoleMgr* mgr = RoleMgr::GetMe();
    // Without a manager no ally can be asked, so the hit goes on to the owner.
    if (!owner || !mgr) return false;
    const HeroList camp = mgr->GetRoles(owner->camp);
    for (const auto& ref : camp)
        if (AskBear(ref.Get(), {"承伤"}, damage, hero, owner, callbacks)) return true;
    return false;
}

void 被击::ReAttack(int damage, ShowCallbacks& callbacks, Hero* hero) {
    Hero* owner = role.Get();
    // The three answers share this copy, so a change made by one is seen by the next while the
    // caller's damage stays as it was.
    int d = damage;
    AskDamage(owner, {"反伤"}, d, hero, callbacks);
    AskDamage(owner, {"反击"}, d, hero, callbacks);
    AskDamage(owner, {"无限反击"}, d, hero, callbacks);
}

void 被击::Hit(int& damage, ShowCallbacks& callbacks, Hero* hero) {
    if (damage <= 0) return;
    Hero* owner = role.Get();
    // If 减伤3 agrees, the other two are skipped; if it is missing or declines, both may still
    // apply, the second to what the first left.
    if (AskDamage(owner, {"减伤3"}, damage, hero, callbacks)) return;
    AskDamage(owner, {"减伤"}, damage, hero, callbacks);
    AskDamage(owner, {"减伤2"}, damage, hero, callbacks);
}

void 被击::OnDamage(int& damage, ShowCallbacks& callbacks, Hero* hero) {
    Hit(damage, callbacks, hero);
    Hero* owner = role.Get();
    if (!owner || !owner->data) return;
    if (EventLog::Enabled()) EventLog::Emit("hit", {{"from", hero && hero->data ? hero->data->id : ""}, {"fromX", hero ? hero->cell.x : -1}, {"fromY", hero ? hero->cell.y : -1}, {"to", owner->data->id}, {"toX", owner->cell.x}, {"toY", owner->cell.y}, {"damage", damage}});
    // True means the owner survived, so what follows is for a fatal blow only.
    if (owner->data->DropHp(damage)) return;
    owner->isDead = true;
    // The bonus is looked up on the attacker, and a null attacker simply finds none.
    if (auto* kill = HitPlugs::Find<IDealSkill>(hero, {"击杀"})) {
        kill->DealSkill();
        callbacks.push_back(HitPlugs::ShowOf(*dynamic_cast<BaseSkill*>(kill)));
    }
}

void 被击::HitByAttack(int& damage, ShowCallbacks& callbacks, Hero* hero) {
    OnDamage(damage, callbacks, hero);
    // The answers are asked for even when the owner has just been marked dead.
    ReAttack(damage, callbacks, hero);
}

// ---- 城墙被击 -------------------------------------------------------------------------------------------

bool 城墙被击::Bear(int damage, ShowCallbacks& callbacks, Hero* hero) {
    if (damage <= 0) return true;
    Hero* wall = role.Get();
    for (const auto& ref : Blues())
        if (AskBear(ref.Get(), {"承伤2", "承伤"}, damage, hero, wall, callbacks)) return true;
    return false;
}

void 城墙被击::ReAttack(int damage, ShowCallbacks& callbacks, Hero* hero) {
    int d = damage;
    const HeroList blues = Blues();
    // One 反伤 at most answers for the whole side, so the loop stops at the first role whose skill
    // agrees.
    for (const auto& ref : blues)
        if (AskDamage(ref.Get(), {"反伤"}, d, hero, callbacks)) break;
    // This pass covers the whole board before the next begins, so each 反击 comes ahead of the first
    // 无限反击. All of them share the copy d.
    for (const auto& ref : blues) AskDamage(ref.Get(), {"反击"}, d, hero, callbacks);
    for (const auto& ref : blues) AskDamage(ref.Get(), {"无限反击"}, d, hero, callbacks);
}

void 城墙被击::Hit(int& damage, ShowCallbacks& callbacks, Hero* hero) {
    if (damage <= 0) return;
    // A 格挡 that agrees ends the reduction, and the wall's own 减伤2 is then not asked.
    for (const auto& ref : Blues())
        if (AskDamage(ref.Get(), {"格挡"}, damage, hero, callbacks)) return;
    AskDamage(role.Get(), {"减伤2"}, damage, hero, callbacks);
}

void 城墙被击::OnDamage(int& damage, ShowCallbacks& callbacks, Hero* hero) {
    Hit(damage, callbacks, hero);
    Hero* wall = role.Get();
    if (!wall || !wall->data) return;
    if (EventLog::Enabled()) EventLog::Emit("hit", {{"from", hero && hero->data ? hero->data->id : ""}, {"fromX", hero ? hero->cell.x : -1}, {"fromY", hero ? hero->cell.y : -1}, {"to", "wall"}, {"damage", damage}});
    // One copy of the list serves both the rescue and the rage loop, so roles added or removed on
    // the way do not disturb them.
    const HeroList blues = Blues();
    if (!wall->data->DropHp(damage)) {
        bool saved = false;
        for (const auto& ref : blues) {
            SkillController* s = ref ? ref->skill.Get() : nullptr;
            // Finding the skill is enough to keep the wall from being marked dead, and the scan
            // stops so that later roles are not asked.
            if (s && s->Get<牺牲>()) {
                saved = true;
                break;
            }
        }
        if (!saved) wall->isDead = true;
    }
    for (const auto& ref : blues)
        if (auto* rage = HitPlugs::Find<IDealSkill>(ref.Get(), {"激怒2"})) {
            // This comes after the fatal check and does not depend on it, so rage fires whether
            // the wall held, was saved or fell.
            rage->DealSkill();
            callbacks.push_back(HitPlugs::ShowOf(*dynamic_cast<BaseSkill*>(rage)));
        }
}

WK_REGISTER_SKILL(被击);
WK_REGISTER_SKILL(城墙被击);

}  // namespace game::skill
