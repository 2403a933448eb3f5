/*
 * Puts a skill's functions into the fields of the owner's attack skill and takes them out again.
 * The Plug methods record in _plugged which fields were filled, and Unplug uses those bits when
 * the skill is deleted or destroyed.
 */
#include "skills/combat/AttackPlug.h"

#include "skills/attack/Attack.h"
#include "skills/attack/HitPlugs.h"
#include "skills/combat/CombatKit.h"

namespace game::skill {

攻击* AttackPlug::OwnerAttack() const { return CombatKit::AttackOf(role.Get()); }

void AttackPlug::PlugTarget(std::function<Hero*()> fn) {
    // The comma keeps both steps under the if: without an attack skill nothing is stored and the
    // bit stays clear.
    if (攻击* a = OwnerAttack()) a->targetFunc = std::move(fn), _plugged |= Target;
}

void AttackPlug::PlugDamage(std::function<int(Hero*)> fn) {
    if (攻击* a = OwnerAttack()) a->damageFunc = std::move(fn), _plugged |= Damage;
}

void AttackPlug::PlugDealTarget(std::function<void(Hero*)> fn) {
    if (攻击* a = OwnerAttack()) a->dealTargetFunc = std::move(fn), _plugged |= DealTarget;
}

void AttackPlug::PlugDeal(std::function<void()> fn) {
    if (攻击* a = OwnerAttack()) a->dealFunc = std::move(fn), _plugged |= DealStep;
}

void AttackPlug::PlugShow(std::function<void()> fn) {
    攻击* a = OwnerAttack();
    if (!a) return;
    // An empty function means the default, this skill's own Show wrapped by HitPlugs.
    a->showFunc = fn ? std::move(fn) : HitPlugs::ShowOf(*this);
    _plugged |= ShowStep;
}

void AttackPlug::Unplug() {
    if (攻击* a = OwnerAttack()) {
        // Fields this skill did not fill are left alone: with _plugged at 5, only targetFunc and
        // dealTargetFunc are emptied.
        if (_plugged & Target) a->targetFunc = nullptr;
        if (_plugged & Damage) a->damageFunc = nullptr;
        if (_plugged & DealTarget) a->dealTargetFunc = nullptr;
        if (_plugged & DealStep) a->dealFunc = nullptr;
        if (_plugged & ShowStep) a->showFunc = nullptr;
    }
    // Clearing the bits makes a second call harmless, as when OnDestroy follows Delete.
    _plugged = 0;
}

void AttackPlug::Delete() {
    // Unplug goes before the base call because it finds the attack through role.
    Unplug();
    BaseSkill::Delete();
}

void AttackPlug::OnDestroy() {
    Unplug();
    BaseSkill::OnDestroy();
}

}  // namespace game::skill
