/*
 * Adds extra hits to the owner's attack in two stages. Init plugs AfterShot into the step after
 * the shot, where the hits are taken from the roles around the attack's target and stored; Show
 * runs at the landing and delivers what was stored. Splash strikes its hits on the spot, while
 * pierce lets its one hit fly. Both report the roles they reached through CombatSignals.
 */
#include "skills/combat/Splash.h"

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "skills/attack/Attack.h"
#include "skills/combat/CombatKit.h"
#include "skills/combat/CombatSignals.h"
#include "skills/framework/RoleLink.h"

namespace game::skill {

// ---- 溅射 -------------------------------------------------------------------------------------

void 溅射::Init() {
    PlugDeal([this] { AfterShot(); });
    PlugShow();
}

void 溅射::AfterShot() {
    // The reload comes before the checks below, so the shot costs its rounds even when the target
    // is gone and nothing is splashed.
    CombatKit::Reload(*this, ParamInt(2));
    攻击* attack = OwnerAttack();
    Hero* owner = role.Get();
    Hero* main = attack ? attack->target.Get() : nullptr;
    const RoleMgr* mgr = RoleMgr::GetMe();
    if (!RoleLink::Exists(main) || !owner || !mgr) return;
    int range = ParamInt(1);
    // The marker widens the area by its own intValue: parameter 1 at 1 and a marker of 2 reach 3
    // cells.
    if (const BaseSkill* more = CombatKit::WallHolds(owner, "溅射增加")) range += more->intValue;
    targets = mgr->GetRolesByRange(main, range);
    _bullets.clear();
    for (const auto& ref : targets) {
        Hero* hit = ref.Get();
        // A role listed twice gets one hit, since its record is already in the map.
        if (!RoleLink::Exists(hit) || _bullets.contains(hit)) continue;
        _bullets[hit] = CombatKit::ExtraHit(*owner, *hit);
    }
}

void 溅射::Show() {
    BaseSkill::Show();
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    if (const BaseSkill* quick = CombatKit::Holds(owner, "快速装填")) CombatKit::MarkerNameTip(*owner, *quick);
    for (const auto& ref : targets) {
        Hero* hit = ref.Get();
        if (!RoleLink::Exists(hit)) continue;
        const auto shot = _bullets.find(hit);
        // Roles without a prepared record are passed over, so neither a strike nor a signal goes
        // out for them.
        if (shot == _bullets.end() || !shot->second) continue;
        CombatKit::StrikeAtOnce(*owner, *hit, *shot->second);
        CombatSignals::Reached(*owner, *hit);
    }
}

// ---- 穿透 -------------------------------------------------------------------------------------

void 穿透::Init() {
    PlugDeal([this] { AfterShot(); });
    PlugShow();
}

void 穿透::AfterShot() {
    攻击* attack = OwnerAttack();
    Hero* owner = role.Get();
    Hero* main = attack ? attack->target.Get() : nullptr;
    const RoleMgr* mgr = RoleMgr::GetMe();
    // The last shot's hit is dropped before the checks, so an early return or an empty cell leaves
    // Show nothing to fly.
    _target = {};
    _bullet = nullptr;
    if (!RoleLink::Exists(main) || !owner || !mgr) return;
    // Behind means one cell further along y, upwards for Red and downwards otherwise: a Red target
    // at (2, 3) has (2, 4) behind it.
    const Vector2Int behind = main->cell + Vector2Int{0, main->camp == Camp::Red ? 1 : -1};
    for (const auto& ref : mgr->GetRolesByRange(main, -1)) {
        Hero* hit = ref.Get();
        if (!RoleLink::Exists(hit) || hit->cell != behind) continue;
        _target = ref;
        _bullet = CombatKit::ExtraHit(*owner, *hit);
        return;
    }
}

void 穿透::Show() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    // Hide comes before the test for a pierced role, so it also runs for shots that found nobody
    // behind the target.
    owner->Hide();
    Hero* behind = _target.Get();
    if (!RoleLink::Exists(behind) || !_bullet) return;
    if (data) CombatKit::NameTip(*owner, data->string_name);
    攻击* attack = OwnerAttack();
    Hero* main = attack ? attack->target.Get() : nullptr;
    // The hit starts from the main target so that it seems to pass through; if that target has
    // left the board, it starts from the owner.
    const platform::Vec3 from = RoleLink::Exists(main) ? main->transform().position() : owner->transform().position();
    CombatKit::FlyHit(*owner, *behind, _bullet, from);
    CombatSignals::Reached(*owner, *behind);
}

WK_REGISTER_SKILL(溅射);
WK_REGISTER_SKILL(穿透);

}  // namespace game::skill
