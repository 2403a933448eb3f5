#pragma once
// The base of a hero's role states, and of the three that walk it over the board.
//
// Role states do not run the state timer: they end only by their own calls,
// usually OnEnd() from a named delayed call or from the last step of a walk.
// OnEnd() returns a living hero to Idle.
//
// A walk is a list of cell views stepped through one position tween after the
// other; the next step starts when the tween of the last one completes.
#include <string>
#include <vector>

#include "state/BaseState.h"
#include "data/GridPoint.h"
#include "platform/Handle.h"

namespace platform {
class Animator;
}

namespace game {

class Hero;
class CellView;
class RoleStateController;

class BaseRoleState : public BaseState {
    WK_CLASS_NAME(BaseRoleState)

public:
    // The hero whose machine this state belongs to.
    platform::Ref<Hero> role;

    // Takes the controller and the hero.
    void Awake() override;
    // True, without running the state timer.
    bool Loop(float t) override;
    // A hero that is not dead is forced back to Idle.
    virtual void OnEnd();

    // The name of the delayed call that ends a state after its clip.
    static constexpr const char* EndCall = "OnEnd";

protected:
    // The hero (taken from the controller when it was not known at creation); null when gone.
    Hero* Role();
    RoleStateController* Machine() const;
    // The hero's own animator, with the role template's animation controller; null when the hero has none.
    platform::Animator* OwnAnimator();
    // Enables the hero's own animator and plays a state of it (when the controller has that state).
    void PlayOwn(const char* state);
    // Seconds of the clip at `index` of the hero's animator controller (0 action, 1 leaving or dying,
    // 2 a move without walking, 3 appearing); 0 without one.
    float ClipLength(int index);
    // OnEnd() after `delay` seconds, on the engine clock.
    void ScheduleEnd(float delay);
    // Whether walking is switched off in the player's settings.
    [[nodiscard]] static bool MoveMode();
    // Hides (or shows) the hero's small texts and its tag icons.
    void ShowTexts(bool flag);
    // Hides the value badge, the HP bar and the durability bar; refreshes the enemies' total for a Red hero.
    void HideBars();
    // The view of a cell on the hero's side: the enemy board's for a Red hero, the player's board otherwise.
    CellView* ViewOf(Vector2Int cell);
};

class WalkState : public BaseRoleState {
    WK_CLASS_NAME(WalkState)

public:
    // The path: the cell views still to step onto, in order.
    std::vector<platform::Ref<CellView>> list;

protected:
    // Seconds per step.
    float _timer = 0;
    // Intermediate steps land a little off the views' centres.
    bool _jitter = true;

    // Takes the next view out of the path and tweens the hero there; OnPathEnd() when the path is empty.
    void Step();
    // The path has been walked.
    virtual void OnPathEnd() = 0;
    // The entry and exit path from `from` to `to`: one step at a time, right or left, up (a Blue hero only
    // while the row stays at most 9) or down (a Red hero only while the row stays above 3), chosen at
    // random among the moves toward `to`. A step with no candidate ("无路可走") or onto a cell without a
    // view ("没有这个cellView:") ends the path there; false then.
    bool BuildSidePath(Vector2Int from, Vector2Int to);
    // Kills the hero's position tweens and empties the path.
    void StopWalk();
};

}  // namespace game
