#pragma once
// A skill of a role: one ability, artifact or marker, created by class name
// from its skill-table record.
//
// A skill lives on a scene object of its own (named after its class) under
// its owner's SkillController. When its table trigger fires and CanDeal()
// holds, Deal() runs at once and the skill joins the owner's show queue;
// Show() runs when its turn comes. Every other hook is called by the role
// manager's fan-outs through the controller. Subclasses override what they
// need; the defaults do nothing, except CanDeal (the owner lives), Show (the
// skill's name over the owner) and Delete (destroys the skill's object).
//
// Contents
//   1. State shared with other skills and the interface
//   2. Hooks (virtual), in contract order
//   3. Services for subclasses: range, targets, the queue step, chance draw
//   4. Parameters of the record
#include <memory>
#include <string>
#include <vector>

#include "data/DataMgr.h"
#include "data/records/SkillData.h"
#include "frame/ClassName.h"
#include "platform/Object.h"
#include "kit/framework/TipType.h"

namespace game {
class Hero;
}  // namespace game

namespace game::skill {

class SkillController;

class BaseSkill : public platform::Component {
    WK_CLASS_NAME(BaseSkill)

public:
    // 1. State -------------------------------------------------------------------

    // Scratch integer: typically the value the last Deal computed for Show, or a parameter read in Init.
    int intValue = 0;
    // Scratch float, same use.
    float floatValue = 0;
    // The role that owns this skill.
    platform::Ref<Hero> role;
    // Roles chosen by the last Deal (skills that act on several roles).
    std::vector<platform::Ref<Hero>> targets;
    // The skill's table record (records made on the spot for built-in skills have only a type and a trigger).
    data::SkillRecord data;
    // Range bonus granted by other skills for this placement; cleared by ResetData().
    int rangeEx = 0;

    // 2. Hooks --------------------------------------------------------------------

    // Once, right after creation, with `data` and `role` set.
    virtual void Init() {}
    // Removes the skill: destroys its object (it then leaves its controller's list).
    virtual void Delete();
    // The move phase placed the owner.
    virtual void ReInit() {}
    // The move phase is over.
    virtual void BarrierStart() {}
    // The production phase is over.
    virtual void ProduceEnd() {}
    // The production state is over.
    virtual void Produce() {}
    // An attack round begins.
    virtual void AttackStart() {}
    // An attack round ends.
    virtual void AttackEnd() {}
    // A round starts.
    virtual void RoundStart() {}
    // The battle is over.
    virtual void BattleEnd() {}
    // One target for skills that need one: a Red owner aims at the player's wall, any other owner at a
    // random living enemy, preferring those with attack left; the first enemy when all are dead; none
    // without enemies.
    virtual Hero* GetTarget();
    // The hit pipeline asks the defender's skills: change `damage` taken from `hero`, or veto the hit.
    // Default: true, nothing changed.
    virtual bool DealDamage(int& damage, Hero* hero);
    // Whether the skill may act now; default: its owner exists and is not dead.
    virtual bool CanDeal();
    // The skill's effect, run when its trigger fires.
    virtual void Deal() {}
    // A contribution to a value gathered by SkillController::Deal<T>.
    virtual void Deal(float& value);
    // The skill's display, run from the show queue: its name over the owner, and the owner's Show state.
    virtual void Show();

    // 3. Services -----------------------------------------------------------------

    // The skill's range: `int_area` unchanged when it is 0 or less, otherwise `int_area` + rangeEx + the
    // range artifacts of the owner's wall for the owner's cell.
    [[nodiscard]] int GetRange();
    // For a Red owner the player's wall; otherwise every enemy, dead or alive.
    [[nodiscard]] std::vector<platform::Ref<Hero>> GetTargets();
    // One frame of the show queue for this skill (the queue's head): counts down and shows when due.
    void Loop(float t);
    // Fires the skill: refuses for a dead owner or when CanDeal() fails; otherwise runs Deal() and queues
    // the display, to start after `t` seconds when the owner's queue was empty.
    bool StartDeal(float t);
    // A chance draw for this skill's rules: 0 while the owner holds a 预言, else a shared random draw.
    [[nodiscard]] float Random(float min, float max);
    // Clears the range bonus of this placement.
    void ResetData() { rangeEx = 0; }
    // A fresh role record of `id` at `level` for a transformation of `target`: the earned coin, the
    // permanent attack bonus and the per-skill counters of `target` carry over. Null when no row has the id.
    static data::RoleRecord GetRoleData(const std::string& id, Hero* target, int level);

    // The controller that created this skill and holds it in its list (null once it is destroyed).
    [[nodiscard]] SkillController* Controller() const;
    // Seconds left before the queued display runs.
    [[nodiscard]] float useTime() const { return _useTime; }

    // 4. Parameters ---------------------------------------------------------------

    // Parameter n (1 to 5) of the record as text; empty when absent.
    [[nodiscard]] std::string Param(int n) const;
    // Parameter n read as a whole integer (see data::TableText); 0 when absent or not a number.
    [[nodiscard]] int ParamInt(int n) const;
    // Parameter n read as a whole number (see data::TableText); 0 when absent or not a number.
    [[nodiscard]] float ParamFloat(int n) const;

    void OnDestroy() override;

protected:
    float _useTime = 0;

private:
    friend class SkillController;
    platform::Ref<SkillController> _controller;
};

}  // namespace game::skill
