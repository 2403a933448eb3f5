#pragma once
// A skill that changes how its owner attacks by filling extension fields of
// the owner's built-in attack (攻击): its target choice, its damage, a step
// with each hit target, a step after the attack, a display action at the
// landing. Each field holds one function: a skill fills its fields in Init
// (the later-created skill wins) and empties them again in Delete.
#include <functional>

#include "skills/framework/BaseSkill.h"

namespace game::skill {

class 攻击;

class AttackPlug : public BaseSkill {
public:
    // Empties the fields this skill filled, then removes the skill.
    void Delete() override;
    // A skill destroyed without Delete (its role went) leaves no field behind either.
    void OnDestroy() override;

protected:
    // The owner's attack skill, or null.
    [[nodiscard]] 攻击* OwnerAttack() const;
    void PlugTarget(std::function<Hero*()> fn);
    void PlugDamage(std::function<int(Hero*)> fn);
    void PlugDealTarget(std::function<void(Hero*)> fn);
    void PlugDeal(std::function<void()> fn);
    // The landing action: this skill's Show (or `fn` when given), run while the skill exists.
    void PlugShow(std::function<void()> fn = {});

private:
    void Unplug();
    enum Field : unsigned { Target = 1, Damage = 2, DealTarget = 4, DealStep = 8, ShowStep = 16 };
    unsigned _plugged = 0;
};

}  // namespace game::skill
