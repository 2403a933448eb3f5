#pragma once
// The defender's side of a blow: 被击 for every role, 城墙被击 for the player's wall.
//
// In every operation the owner is the defender and `hero` the attacker;
// `callbacks` collects the display actions (Show calls of the skills that
// took part) that run when the projectile lands.
#include "roles/bullets/BulletData.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 被击 : public BaseSkill, public ICreate {
    WK_SKILL(被击)

public:
    // True when the hit does not reach the owner: the damage is 0 or less, or an ally's 承伤 takes it.
    virtual bool Bear(int damage, ShowCallbacks& callbacks, Hero* hero);
    // The owner's answers to the damage it took: 反伤, then 反击, then 无限反击.
    virtual void ReAttack(int damage, ShowCallbacks& callbacks, Hero* hero);
    // The damage reductions: 减伤3 alone, or else 减伤 and then 减伤2.
    virtual void Hit(int& damage, ShowCallbacks& callbacks, Hero* hero);
    // Reduces and applies the damage; a fallen owner is marked dead and the attacker's 击杀 fires.
    virtual void OnDamage(int& damage, ShowCallbacks& callbacks, Hero* hero);
    // OnDamage, then ReAttack with the damage OnDamage left.
    void HitByAttack(int& damage, ShowCallbacks& callbacks, Hero* hero);
};

class 城墙被击 : public 被击 {
    WK_SKILL(城墙被击)

public:
    // The first player role whose 承伤2 (or 承伤) takes the hit.
    bool Bear(int damage, ShowCallbacks& callbacks, Hero* hero) override;
    // The first player role's 反伤, then every player role's 反击 and 无限反击.
    void ReAttack(int damage, ShowCallbacks& callbacks, Hero* hero) override;
    // The first player role's 格挡, or else the wall's own 减伤2.
    void Hit(int& damage, ShowCallbacks& callbacks, Hero* hero) override;
    // Applies the damage to the wall; a fatal hit is met by the first player role's 牺牲, or the wall is
    // marked dead. Every player role's 激怒2 fires on every hit.
    void OnDamage(int& damage, ShowCallbacks& callbacks, Hero* hero) override;
};

}  // namespace game::skill
