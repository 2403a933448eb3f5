#pragma once
// The attack of a role (攻击) and the once-per-run sacrifice (牺牲).
//
// Every role owns one 攻击 as its controller's attackSkill. Its Deal does the
// whole exchange at once: it picks a target, computes the damage, lets the
// defender's hit skill bear, reduce and take it (counterattacks and kills
// included), and keeps a projectile record of the outcome. Its Show later
// launches the projectile, which plays the outcome when it lands.
//
// Other skills change an attack through the five extension fields; each holds
// one function at a time, set in the other skill's Init and cleared in its
// Delete.
#include <functional>
#include <optional>

#include "roles/bullets/BulletData.h"
#include "skills/framework/BaseSkill.h"
#include "skills/framework/SkillInterfaces.h"
#include "skills/framework/SkillRegistry.h"

namespace game::skill {

class 攻击 : public BaseSkill, public ICreate {
    WK_SKILL(攻击)

public:
    // Extra step run at the end of Deal (skills that hit further targets).
    std::function<void()> dealFunc;
    // Extra step run with the target once a hit has been applied.
    std::function<void(Hero*)> dealTargetFunc;
    // Extra display action appended to a hit's actions.
    std::function<void()> showFunc;
    // Target choice; GetTarget() when none is set.
    std::function<Hero*()> targetFunc;
    // Damage computation; GetDamageAttack() when none is set.
    std::function<int(Hero*)> damageFunc;
    // The target chosen by the last Deal.
    platform::Ref<Hero> target;

    // Ready at once.
    void Init() override;
    void ReInit() override;
    // The owner lives, is not a neutral or environment role (unless wild), is not cooling down and has
    // attack left.
    bool CanDeal() override;
    // Chooses a target and plays the whole exchange against it.
    void Deal() override;
    // Runs the actions of a borne hit, clears the target marker and launches the projectile.
    void Show() override;

    // _cooldown becomes max(0, _cooldown + value).
    void SetCooldown(int value);
    [[nodiscard]] int Cooldown() const { return _cooldown; }

    // The hit exchange against `hero`: the shot to show, or none when the hit was borne.
    BulletRecord Attack(Hero* hero);
    // The damage against `t`, through damageFunc.
    int GetDamage(Hero* t);
    // The owner's current attack times its critical multipliers, truncated toward zero.
    int GetDamageAttack(Hero* t);
    // The shot of a hit: the tier's row with the damage, the actions and the defender's values after the hit.
    BulletRecord GetBullet(int damage, ShowCallbacks callbacks, Hero* hero);
    // A fresh copy of the row "bullet_" + tier for a damage; an empty shot when the table lacks it.
    static BulletRecord GetBulletId(int damage);
    // The tier 1 to 6 of a damage: the bounds are powers of 3 less 1 (2, 8, 26, 80, 242).
    [[nodiscard]] static int BulletTier(int damage);

    // The record of the last Deal (none when the hit was borne or nothing was hit).
    [[nodiscard]] const BulletRecord& bulletData() const { return _bulletData; }

protected:
    // Attack rounds left before the role may attack again; 0 is ready.
    int _cooldown = 0;
    // The actions of a hit borne by an ally, run by Show.
    std::optional<ShowCallbacks> _showListFunc;
    BulletRecord _bulletData;

    // The readiness test shared with 牺牲.
    bool IsReady();
};

class 牺牲 : public 攻击 {
    WK_SKILL(牺牲)

public:
    // 0: not used yet; 1: used (never reset).
    int might = 0;

    // The first yes spends the skill: ready as an attack and not used yet, then used.
    bool CanDeal() override;
    // A spent sacrifice costs the role: it dies and leaves the run.
    void BattleEnd() override;
};

}  // namespace game::skill
