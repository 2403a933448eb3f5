/*
 * Resolves a role's blow in two phases: Deal settles the exchange in the data, and Show plays it
 * afterwards. Deal leaves behind the target and either a bullet record or, for a borne hit, a list
 * of display actions, and Show works from these, so it has to follow its Deal. Target choice and
 * damage run through replaceable functions whose defaults are filled in on first use. 牺牲 reuses
 * the same exchange but can be spent once, with its cost taken at BattleEnd.
 */
#include "skills/attack/Attack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataMgr.h"
#include "data/records/TagWords.h"
#include "roles/Hero.h"
#include "roles/bullets/Bullet.h"
#include "skills/attack/Hit.h"
#include "skills/attack/HitPlugs.h"
#include "skills/framework/RoleLink.h"
#include "skills/framework/SkillController.h"

namespace game::skill {

namespace {

using Tags = data::TagWords;

// The defender's side of the exchange when a role has no hit skill: the damage is simply taken.
void TakePlainly(Hero& defender, int& damage) {
    if (damage <= 0 || !defender.data) return;
    // A false result from DropHp means the blow was fatal; the role is only marked here, not
    // removed.
    if (!defender.data->DropHp(damage)) defender.isDead = true;
}

}  // namespace

// ---- readiness ----------------------------------------------------------------------------------

void 攻击::Init() { _cooldown = 0; }
void 攻击::ReInit() { _cooldown = 0; }

// The argument is a change, not a new setting: from 1, adding 2 gives 3, and adding -5 gives 0.
void 攻击::SetCooldown(int value) { _cooldown = std::max(0, _cooldown + value); }

bool 攻击::IsReady() {
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner) || owner->isDead || !owner->data) return false;
    if (owner->HasTag(Tags::Neutral) || owner->HasTag(Tags::Environment))
        if (!HitPlugs::Find(owner, {"野性"})) return false;
    if (_cooldown != 0) return false;
    return owner->data->GetAttack() > 0;
}

bool 攻击::CanDeal() { return IsReady(); }

// ---- the exchange -----------------------------------------------------------------------------------

void 攻击::Deal() {
    // Filling the field only when it is empty keeps a choice set by another skill, and brings the
    // default back once that skill clears it.
    if (!targetFunc) targetFunc = [this] { return GetTarget(); };
    Hero* chosen = targetFunc();
    target = chosen;
    if (!chosen) return;
    _bulletData = Attack(chosen);
    // This step also runs when the hit was borne and no bullet record exists.
    if (dealFunc) dealFunc();
}

BulletRecord 攻击::Attack(Hero* hero) {
    Hero* owner = role.Get();
    if (!hero) return nullptr;
    int damage = GetDamage(hero);
    ShowCallbacks callbacks;
    auto* h = dynamic_cast<被击*>(hero->skill ? hero->skill->hitSkill.Get() : nullptr);
    // A hit skill already being destroyed is treated as absent, so the damage is taken plainly.
    if (h && h->IsDestroying()) h = nullptr;
    const bool borne = h ? h->Bear(damage, callbacks, owner) : damage <= 0;
    if (borne) {
        // A borne hit has no bullet to carry its actions, so they wait here until Show runs them.
        _showListFunc = std::move(callbacks);
        return nullptr;
    }
    if (h) {
        // Damage is passed by reference, so the bullet shows the reduced figure: a blow of 10 cut
        // to 8 uses tier 2 instead of 3.
        h->HitByAttack(damage, callbacks, owner);
    } else {
        TakePlainly(*hero, damage);
    }
    if (showFunc) callbacks.push_back(showFunc);
    if (dealTargetFunc) dealTargetFunc(hero);
    // The record is built last so that the defender's values it copies include changes made by
    // dealTargetFunc.
    return GetBullet(damage, std::move(callbacks), hero);
}

int 攻击::GetDamage(Hero* t) {
    if (!damageFunc) damageFunc = [this](Hero* h) { return GetDamageAttack(h); };
    return damageFunc(t);
}

int 攻击::GetDamageAttack(Hero*) {
    Hero* owner = role.Get();
    if (!owner || !owner->data) return 0;
    float multiplier = 1.0f;
    if (BaseSkill* critical = HitPlugs::Find(owner, {"概率暴击"})) critical->Deal(multiplier);
    if (BaseSkill* corner = HitPlugs::Find(owner, {"角落暴击"})) corner->Deal(multiplier);
    // Both critical skills work on the same multiplier in turn; an attack of 5 at 1.5 gives 7.5,
    // cut to 7.
    return static_cast<int>(std::trunc(multiplier * static_cast<float>(owner->data->GetAttack())));
}

int 攻击::BulletTier(int damage) {
    if (damage <= 2) return 1;
    if (damage <= 8) return 2;
    if (damage <= 26) return 3;
    if (damage <= 80) return 4;
    if (damage <= 242) return 5;
    return 6;
}

BulletRecord 攻击::GetBulletId(int damage) {
    const std::string id = "bullet_" + std::to_string(BulletTier(damage));
    // The row is copied because GetBullet writes the blow's values into the record, which would
    // otherwise alter the shared table.
    for (const auto& row : data::DataMgr::bullets)
        if (row && row->id == id) return std::make_shared<BulletData>(*row);
    // A table without the row still gets a shot that shows the blow, at the plain speed and size.
    auto shot = std::make_shared<BulletData>();
    shot->id = id;
    shot->path_image = id;
    shot->float_speed = 1;
    shot->float_size = 1;
    shot->float_trail = 1;
    return shot;
}

BulletRecord 攻击::GetBullet(int damage, ShowCallbacks callbacks, Hero* hero) {
    BulletRecord shot = GetBulletId(damage);
    shot->int_damage = damage;
    shot->callbacks = std::move(callbacks);
    if (hero && hero->data) {
        shot->curAttack = hero->data->GetAttack();
        shot->maxAttack = hero->data->GetMaxAttack();
        shot->curHealth = hero->data->GetHealth();
    }
    // The projectile kind comes from the attacker, unlike the attack and health values above,
    // which are the defender's.
    if (Hero* owner = role.Get(); owner && owner->data) shot->bullet = owner->data->string_bullet;
    return shot;
}

// ---- display ------------------------------------------------------------------------------------------

void 攻击::Show() {
    if (_showListFunc) {
        // The list is moved out and reset before it runs, so its actions play once even if one of
        // them leads back to Show.
        const ShowCallbacks actions = std::move(*_showListFunc);
        _showListFunc.reset();
        for (const auto& action : actions)
            if (action) action();
    }
    Hero* owner = role.Get();
    if (!RoleLink::Exists(owner)) return;
    owner->Hide();
    Hero* hit = target.Get();
    if (!RoleLink::Exists(hit) || !_bulletData) return;
    RoleLink::PlayShow(*owner);
    const BulletRecord shot = _bulletData;
    if (Bullet* bullet = Bullet::Create(shot->bullet)) {
        bullet->Init(owner, hit, shot);
        bullet->transform().SetPosition(owner->transform().position());
        return;
    }
    // A role whose projectile kind has no template still shows its blow, at once.
    const platform::Vec3 d = hit->transform().position() - owner->transform().position();
    const float length = d.Length();
    // When both roles stand on the same spot the direction is a zero vector, which avoids dividing
    // by a length of 0.
    Bullet::Land(*hit, *shot, length > 0 ? d * (1.0f / length) : platform::Vec3{});
}

// ---- 牺牲 ---------------------------------------------------------------------------------------------

bool 牺牲::CanDeal() {
    // Readiness is tested before the skill is marked, so a refused attempt does not spend it.
    if (!IsReady() || might != 0) return false;
    might = 1;
    return true;
}

void 牺牲::BattleEnd() {
    if (might != 1) return;
    if (Hero* owner = role.Get(); RoleLink::Exists(owner)) owner->OnDead(true);
}

WK_REGISTER_SKILL(攻击);
WK_REGISTER_SKILL(牺牲);

}  // namespace game::skill
