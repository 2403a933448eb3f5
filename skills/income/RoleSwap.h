#pragma once
// What the transformation skills share: the role swap, and their one-frame
// routines.
//
// A role swap turns a role on the board into another role: the new record is
// built with GetRoleData (earned coin, permanent attack bonus and per-skill
// counters carry over), it takes the old record's place in the player's run,
// the new role is created on the same cell and stands on it at once, and the
// old role is removed. Transformations act one frame after their display,
// through a routine that dies with the skill.
#include <functional>
#include <string>

#include "data/Camp.h"
#include "data/DataMgr.h"
#include "platform/Coroutine.h"
#include "skills/framework/BaseSkill.h"

namespace game::skill {

class TransformSkill : public BaseSkill {
    WK_CLASS_NAME(TransformSkill)

public:
    // Turns `old` into a new role of `next` for camp `camp`: the run's card list is updated (player
    // roles only), the new role is created on old's cell and placed there, and `old` is deleted.
    // Returns the new role, or null when none could be created (old is deleted all the same).
    static Hero* SwapRole(Hero* old, const data::RoleRecord& next, Camp camp);
    // SwapRole, then the swap's display on the new role: the text tip `tip` over it and its action (role
    // state Show), as an upgrade into the next form plays it. Returns the new role, or null.
    static Hero* SwapAndShow(Hero* old, const data::RoleRecord& next, Camp camp, const std::string& tip);
    // Forces a role's state machine into role state `index`.
    static void ForceState(Hero& hero, int index);

protected:
    // Runs `step` one frame from now, unless this skill is gone by then.
    void NextFrame(std::function<void()> step);

private:
    static platform::Coroutine AfterOneFrame(std::function<void()> step);
};

}  // namespace game::skill
