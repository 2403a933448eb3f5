#pragma once
// Marker interfaces that skill classes implement next to BaseSkill.
//
// They are tested with dynamic_cast on a skill: the artifact list leaves out
// every ICreate, the role manager's newcomer fan-out reaches every IExtraSkill,
// and the move phase reaches every IMoveSkill.
#include <vector>

#include "platform/Handle.h"

namespace game {
class Hero;
}

namespace game::skill {

// A built-in skill (attack, being hit, upgrade, display, income, damage
// reductions, the spokesman's effect): never listed among the wall's artifacts.
class ICreate {
public:
    virtual ~ICreate() = default;
};

// A skill that grants skills (or tags) to other roles of its side.
class IExtraSkill {
public:
    virtual ~IExtraSkill() = default;
    // A new role of the side has been created and initialised.
    virtual void DealExtraSkill(Hero* hero) = 0;
    // Every role of the move phase has been placed.
    virtual void ExtraSkill() = 0;
};

// Reserved for skills that count once per side; nothing implements or tests it.
class IOnly {
public:
    virtual ~IOnly() = default;
};

// A movement skill: after the move phase placed the roles, it may move its
// owner next to a role it wants. `moved` holds every placed role; a skill that
// moves another role adds it.
class IMoveSkill {
public:
    virtual ~IMoveSkill() = default;
    virtual void DealMove(std::vector<platform::Ref<Hero>>& moved) = 0;
};

// A skill that the attack-counting state arms for the common attack (野性 and its family set `can`).
class IArmedSkill {
public:
    virtual ~IArmedSkill() = default;
    virtual void Arm() = 0;
};

}  // namespace game::skill
