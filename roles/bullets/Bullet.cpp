/*
 * Flies a projectile from its shooter to a target and delivers the shot on arrival. Create takes
 * an object from the pool, Init gives it the roles and the shot's record, and Update steers it
 * until it hits or leaves the area. A hit runs the record's callbacks, ends the projectile and
 * then shows the damage; Land does the same for a shot without a flight. The shooter's Death state
 * keeps a list of projectiles, which DealDead takes this one out of.
 */
#include "roles/bullets/Bullet.h"

#include <cmath>
#include <numbers>

#include "frame/ClassRegistry.h"
#include "platform/ObjectPool.h"
#include "platform/SceneManager.h"
#include "platform/view/SpriteRenderer.h"
#include "roles/Hero.h"
#include "roles/RoleStateController.h"
#include "roles/bullets/BulletMgr.h"
#include "roles/bullets/BulletTrail.h"
#include "roles/states/Death.h"
#include "roles/views/HpBar.h"
#include "roles/views/RoleViewController.h"
#include "roles/views/RoleViews.h"
#include "kit/sound/MusicMgr.h"

namespace game {

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr float ArriveDistance = 0.5f;
constexpr float AreaX = 5;
constexpr float AreaY = 10;
constexpr const char* HitEffect = "Effect/Hit";

// Null when there is no hero, no controller or no Death state, so callers need a single check.
Death* DeathOf(const Hero* hero) {
    const RoleStateController* machine = hero ? hero->controller.Get() : nullptr;
    return machine ? machine->Get<Death>() : nullptr;
}

// A hero already being destroyed counts as gone, even while its handle still resolves.
bool Exists(const Hero* hero) { return hero && !hero->IsDestroying(); }

}  // namespace

// Returns null for an empty name, an unregistered template or a failed take from the pool. A new
// object gets the class registered as "Game.Bullet." plus the name, or a plain Bullet when there
// is none.
Bullet* Bullet::Create(const std::string& bulletName) {
    // Kept from shot to shot, so a shot spells its template's path without a new string.
    static std::string path;
    path.assign("Prefabs/Game/").append(bulletName);
    if (bulletName.empty() || !platform::Prefabs::Has(path)) return nullptr;
    BulletMgr* mgr = BulletMgr::GetMe();
    GameObject* object = platform::ObjectPool::Take(path, mgr ? &mgr->transform() : nullptr);
    if (!object) return nullptr;
    // A projectile used again from the pool keeps the class it was given.
    Bullet* bullet = object->GetComponent<Bullet>();
    if (bullet) return bullet;
    if (const ClassInfo* info = ClassRegistry::Find("Game.Bullet." + bulletName))
        bullet = dynamic_cast<Bullet*>(info->addTo(*object));
    if (!bullet) bullet = object->AddComponent<Bullet>();
    return bullet;
}

// Init multiplies speed and scale in place, so both must return to their base values between
// shots. Without this, a speed factor of 2 would give 20 on the first shot and 40 on the next.
void Bullet::OnReuse() {
    role.Reset();
    target.Reset();
    _data.reset();
    _speed = 10;
    _dir = {};
    _isDead = false;
    transform().localScale = {1, 1, 1};
    transform().localEulerAngles = {};
}

std::string Bullet::SpritePath(const BulletData& shot) {
    std::string path;
    WriteSpritePath(shot, path);
    return path;
}

void Bullet::WriteSpritePath(const BulletData& shot, std::string& path) {
    path.assign("Images/切图/货币/");
    if (shot.bullet == "Stone") path += "石头/";
    if (shot.bullet == "Arrow") path += "弓箭/";
    path += shot.path_image;
}

void Bullet::Init(Hero* r, Hero* t, BulletRecord d) {
    role = r;
    target = t;
    _data = std::move(d);
    // An empty record stands in for a missing one, so the lines below can read it unchecked.
    if (!_data) _data = std::make_shared<BulletData>();
    if (auto* sprite = gameObject().GetComponentInChildren<platform::SpriteRenderer>(true))
        WriteSpritePath(*_data, sprite->sprite);  // in the room the picture's path already has
    _speed *= _data->float_speed;
    transform().localScale = transform().localScale * _data->float_size;

    BulletTrail* trail = gameObject().GetComponentInChildren<BulletTrail>(true);
    if (!trail) return;
    if (auto color = BulletTrail::ParseHtmlColor("#" + _data->string_color)) trail->startColor = *color;
    trail->timeScale = _data->float_trail;
    if (Death* death = DeathOf(r)) death->bullets.emplace_back(this);
}

void Bullet::Update(float dt) {
    if (_isDead) return;
    const Vec3 here = transform().position();
    if (Hero* t = target.Get(); Exists(t)) {
        const Vec3 to = t->transform().position() - here;
        const float distance = to.Length();
        if (distance < ArriveDistance) {
            DealDamage();
            return;
        }
        // The distance is at least ArriveDistance here, so the division cannot be by zero.
        _dir = to * (1.0f / distance);
        transform().SetPosition(here + _dir * (_speed * dt));
        const float degrees = std::atan2(_dir.y, _dir.x) * 180.0f / std::numbers::pi_v<float>;
        // The picture is taken to point up: a target straight above gives 90 - 90 = 0 degrees, one
        // to the right gives -90.
        transform().localEulerAngles.z = degrees - 90.0f;
        return;
    }
    // Once the target is gone the projectile keeps its last direction. One that never had a
    // direction heads for the world origin.
    if (_dir == Vec3{}) {
        const float distance = here.Length();
        // A lost projectile resting on the world origin has nowhere to head for: it is dropped.
        if (distance <= 0) {
            DealDead(0);
            return;
        }
        _dir = here * (-1.0f / distance);
    }
    const Vec3 next = here + _dir * (_speed * dt);
    // The limits are half extents around the origin and are tested on the next position: from x
    // 4.9, a step of 0.16 to the right gives 5.06 and ends the flight.
    if (std::fabs(next.x) < AreaX && std::fabs(next.y) < AreaY) {
        transform().SetPosition(next);
    } else {
        DealDead(0);
    }
}

void Bullet::DealDamage() {
    Hero* t = target.Get();
    if (MusicMgr* music = MusicMgr::Existing()) music->PlaySound(_data && _data->bullet == "Stone" ? "HitRock" : "Hit");
    if (Exists(t)) Spark(*t);
    // Keep the shot: an action may end this projectile's object.
    const BulletRecord shot = _data;
    const Vec3 dir = _dir;
    const platform::Ref<Hero> hit = target;
    if (shot)
        for (size_t i = 0; i < shot->callbacks.size(); ++i)
            if (auto action = shot->callbacks[i]) action();
    DealDead(0);
    if (shot && Exists(hit.Get())) ShowDamage(*hit.Get(), *shot, dir);
}

// The flag stops Update at once, which matters when t delays the destruction.
void Bullet::DealDead(float t) {
    if (Death* death = DeathOf(role.Get())) death->RemoveBullet(this);
    _isDead = true;
    GameObject::Destroy(&gameObject(), t);
}

void Bullet::Spark(Hero& hit) {
    if (!platform::Prefabs::Has(HitEffect)) return;
    RoleViewController* views = RoleViews::Attach(hit);
    platform::Transform* parent = views ? &views->transform() : &hit.transform();
    if (GameObject* spark = platform::ObjectPool::Take(HitEffect, hit.transform().position(), parent))
        GameObject::Destroy(spark, 1.0f);
}

// Holds the hero by handle, because a callback may destroy it before the damage is shown.
void Bullet::Land(Hero& hit, const BulletData& shot, Vec3 dir) {
    const platform::Ref<Hero> ref(&hit);
    for (size_t i = 0; i < shot.callbacks.size(); ++i)
        if (auto action = shot.callbacks[i]) action();
    if (Exists(ref.Get())) ShowDamage(*ref.Get(), shot, dir);
}

void Bullet::ShowDamage(Hero& hit, const BulletData& shot, Vec3 dir) {
    if (shot.int_damage <= 0) return;
    RoleViews::Attach(hit);
    if (HpBar* bar = hit.hpBar.Get()) bar->DropHp(shot.int_damage, shot.curAttack, shot.maxAttack, shot.curHealth);
    const RoleStateController* machine = hit.controller.Get();
    Death* death = DeathOf(&hit);
    // The callbacks have already run, so a hero they sent into Death is in that state by now and
    // gets the shot's direction and damage.
    if (machine && death && machine->curState.Get() == death) death->InitOut(dir, shot.int_damage);
}

}  // namespace game
