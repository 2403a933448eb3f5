/*
 * Gives the combat skills null-tolerant lookups, extra hits and attack displays. An extra hit
 * works in two stages: FixedHit applies the damage at once and returns a shot, which the caller
 * later passes to FlyHit or StrikeAtOnce for display. The lookups return null or 0 when something
 * is absent, so their results can be chained, as WallHolds does with WallOf and Holds.
 */
#include "skills/combat/CombatKit.h"

#include <cmath>

#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/Wall.h"
#include "roles/bullets/Bullet.h"
#include "skills/attack/Attack.h"
#include "skills/attack/Hit.h"
#include "skills/attack/HitPlugs.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

bool CombatKit::Alive(const Hero* hero) { return RoleLink::Exists(hero) && !hero->isDead && hero->data; }

攻击* CombatKit::AttackOf(const Hero* hero) {
    SkillController* skills = HitPlugs::SkillsOf(hero);
    // The cast yields null when the live skill in the slot is of another class, so callers need
    // only a null check.
    return skills ? dynamic_cast<攻击*>(SkillController::Live(skills->attackSkill)) : nullptr;
}

Hero* CombatKit::WallOf(const Hero* hero) {
    const RoleMgr* mgr = RoleMgr::GetMe();
    return mgr && hero ? mgr->GetWall(hero) : nullptr;
}

BaseSkill* CombatKit::Holds(const Hero* hero, std::string_view className) { return HitPlugs::Find(hero, {className}); }

BaseSkill* CombatKit::WallHolds(const Hero* hero, std::string_view className) {
    return Holds(WallOf(hero), className);
}

int CombatKit::MarkerInt(const BaseSkill* marker) { return marker ? marker->ParamInt(1) : 0; }
float CombatKit::MarkerFloat(const BaseSkill* marker) { return marker ? marker->ParamFloat(1) : 0.0f; }

BulletRecord CombatKit::FixedHit(Hero& owner, Hero& target, int damage) {
    ShowCallbacks actions;
    SkillController* skills = HitPlugs::SkillsOf(&target);
    // A target with a live hit skill takes the damage through it, and what that skill wants shown
    // is collected in actions. Otherwise health is dropped directly and the role is marked dead
    // when DropHp reports false.
    if (auto* hit = dynamic_cast<被击*>(skills ? SkillController::Live(skills->hitSkill) : nullptr)) {
        hit->OnDamage(damage, actions, &owner);
    } else if (damage > 0 && target.data && !target.data->DropHp(damage)) {
        target.isDead = true;
    }
    攻击* attack = AttackOf(&owner);
    // The collected actions move into the shot, so they must not be read afterwards.
    return attack ? attack->GetBullet(damage, std::move(actions), &target) : 攻击::GetBulletId(damage);
}

BulletRecord CombatKit::ExtraHit(Hero& owner, Hero& target) {
    攻击* attack = AttackOf(&owner);
    // The damage function is asked for this particular target, so hooks such as 荣耀 count here as
    // well.
    return FixedHit(owner, target, attack ? attack->GetDamage(&target) : 0);
}

void CombatKit::FlyHit(Hero& owner, Hero& target, const BulletRecord& shot, platform::Vec3 from) {
    if (!shot) return;
    if (Bullet* bullet = Bullet::Create(shot->bullet)) {
        bullet->Init(&owner, &target, shot);
        bullet->transform().SetPosition(from);
        return;
    }
    const platform::Vec3 d = target.transform().position() - from;
    // The length is checked before dividing: a shot starting exactly at the target lands with a
    // zero direction.
    const float length = d.Length();
    Bullet::Land(target, *shot, length > 0 ? d * (1.0f / length) : platform::Vec3{});
}

void CombatKit::StrikeAtOnce(Hero& owner, Hero& target, const BulletData& shot) {
    Bullet::Spark(target);
    BulletData shown = shot;
    // Cleared on a copy, so the caller's shot keeps its actions and can still run them.
    shown.callbacks.clear();
    const platform::Vec3 d = target.transform().position() - owner.transform().position();
    const float length = d.Length();
    Bullet::Land(target, shown, length > 0 ? d * (1.0f / length) : platform::Vec3{});
}

void CombatKit::NameTip(Hero& hero, const std::string& name) { RoleLink::AddTip(hero, name, TipType::None, 0); }

void CombatKit::MarkerNameTip(Hero& over, const BaseSkill& marker) {
    const std::string name = marker.data && !marker.data->string_name.empty() ? marker.data->string_name
                                                                              : marker.gameObject().name;
    NameTip(over, name);
}

void CombatKit::NumberTip(Hero& hero, int value, TipType type) { RoleLink::AddTip(hero, value, type, 0); }

void CombatKit::Badge(Hero& hero) {
    if (hero.data) hero.Show(hero.data->GetAttack(), TipType::Attack);
}

void CombatKit::ShowGain(BaseSkill& skill, int value) {
    // The qualified call bypasses the override. Skills call ShowGain from their own Show, so a
    // virtual call here would recurse without end.
    skill.BaseSkill::Show();
    Hero* owner = skill.role.Get();
    if (!RoleLink::Exists(owner)) return;
    NumberTip(*owner, value, TipType::Attack);
    Badge(*owner);
}

void CombatKit::Reload(BaseSkill& skill, int rounds) {
    Hero* owner = skill.role.Get();
    攻击* attack = AttackOf(owner);
    if (!attack) return;
    // With rounds 3 and a marker of 1 the cooldown is 3; without the marker it is 4.
    attack->SetCooldown(rounds - MarkerInt(Holds(owner, "快速装填")) + 1);
}

// Rounds toward zero on both sides: 2.7 gives 2 and -2.7 gives -2. The value must fit an int, as
// the cast is undefined beyond that.
int CombatKit::Truncate(float value) { return static_cast<int>(std::trunc(value)); }

}  // namespace game::skill
