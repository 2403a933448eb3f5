#pragma once
// A projectile in flight from a shooter to its target.
//
// The blow it shows was applied when the shot was prepared; on arrival the
// projectile plays the hit (sound, spark), runs the shot's display actions,
// shows the damage on the target's HP bar and knocks a fallen target away
// along its flight. A projectile whose target is gone flies on in its last
// direction (or toward the world origin) and is dropped at the edge of the
// area |x| < 5, |y| < 10, running nothing.
//
// Projectile kinds are object templates "Prefabs/Game/" + name; a kind may
// bring its own class, registered as "Game.Bullet." + name, which then takes
// the place of Bullet on the projectile's object.
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "roles/bullets/BulletData.h"

namespace game {

class Hero;

class Bullet : public platform::Component {
    WK_CLASS_NAME(Bullet)

public:
    // The shooter.
    platform::Ref<Hero> role;
    // The role hit on arrival.
    platform::Ref<Hero> target;
    // The shot.
    BulletRecord _data;
    // World units per second: 10, times the shot's float_speed after Init.
    float _speed = 10;
    // Unit direction of the last step; zero until the first step.
    platform::Vec3 _dir;
    // Landed or dropped.
    bool _isDead = false;

    // The template path of a projectile kind.
    static std::string TemplatePath(const std::string& bulletName) { return "Prefabs/Game/" + bulletName; }
    // A new projectile of a kind under the BulletMgr; none, without a message, when anything fails.
    static Bullet* Create(const std::string& bulletName);
    // Sets up the projectile for shooter r, target t and shot d: sprite, speed, size, trail, and the
    // shooter's hold (a shooter that dies stays until its projectiles are gone).
    virtual void Init(Hero* r, Hero* t, BulletRecord d);
    // The flight step.
    void Update(float dt) override;
    // Arrival: sound, spark, the shot's actions, the end of the projectile, the damage and the knock-out.
    virtual void DealDamage();
    // Ends the projectile: releases the shooter's hold and destroys the object after t seconds.
    void DealDead(float t);
    // A projectile used again from the battle's pool: no shooter, target or shot, the speed and size of
    // its template, not dead.
    void OnReuse() override;

    // What a landing shows on its target, for a shot that arrives without a projectile to carry it (its
    // kind has no template): the shot's actions, the damage on the bar and the knock-out along `dir`.
    static void Land(Hero& target, const BulletData& shot, platform::Vec3 dir);
    // The hit spark over the target, gone after a second.
    static void Spark(Hero& target);
    // The sprite of a shot's row: "Images/切图/货币/" + path_image, with "石头/" for "Stone" and "弓箭/" for
    // "Arrow".
    static std::string SpritePath(const BulletData& shot);
    // The same, written over `path`.
    static void WriteSpritePath(const BulletData& shot, std::string& path);

protected:
    // Steps 5 and 6 of the arrival.
    static void ShowDamage(Hero& target, const BulletData& shot, platform::Vec3 dir);
};

}  // namespace game
