#pragma once
// What heroes and the role manager ask of the parts built on top of them.
//
// The battle scene, the role details panel and the role views are built on
// top of the roles; each binds its answer in one of the slots below while it
// lives, and the slot reads as empty once its owner is gone. A call site asks
// the slot once and skips the call when it is empty, so roles also work on a
// bare board (tests, the board test scene). The answers given here are those
// of a bare board: nothing shown, nothing blocked. What the run holds (board
// levels, the deck, the dead, the roles waiting on neutral land) is read from
// the current run (data::RunModel), not through these.
#include <functional>
#include <string>

#include "kit/framework/TipType.h"
#include "platform/Slot.h"

namespace game {

class Hero;
class CellView;

// What roles ask of the battle scene.
class IRoleScene {
public:
    virtual ~IRoleScene() = default;
    // Refreshes the total-attack display of the player's side.
    virtual void ShowTotalAttack() {}
    // Refreshes the display of the player's wall.
    virtual void ShowWallHp() {}
    // Refreshes the display of the enemies' totals.
    virtual void ShowEnemyTotal() {}
    // The player's wall has fallen.
    virtual void WallFallen() {}
    // A random entry point of the hero's side, taken out of the scene's list of them; null when the
    // scene has none to give.
    virtual CellView* TakeEntryPoint(const Hero&) { return nullptr; }
};

// What a tap on a role asks of the battle screen.
class IRoleTaps {
public:
    virtual ~IRoleTaps() = default;
    // Whether a tap on a hero must not open its details (the bottom bar is selecting, the guide runs).
    [[nodiscard]] virtual bool TapBlocked() const { return false; }
    // Opens the role details panel for a hero.
    virtual void OpenRoleDetail(Hero&) {}
};

// The role views: bars and floating tips.
class IRoleViews {
public:
    virtual ~IRoleViews() = default;
    // Ticks the hero's view controller.
    virtual void Loop(Hero&, float) {}
    // Redraws the HP bar (GetAttack, GetMaxAttack, GetHealth) and the durability bar.
    virtual void ShowBars(Hero&) {}
    // Shows or hides the HP bar and the durability bar.
    virtual void ShowOrHideBars(Hero&, bool) {}
    // Queues a text tip or a number tip over the hero (state 1: at the pop-up anchor).
    virtual void AddTextTip(Hero&, const std::string&, TipType, int) {}
    virtual void AddTip(Hero&, int, TipType, int) {}
    // A number tip whose end runs `onEnd` (a coin tip pays when its coin lands); without views it runs at once,
    // so what the tip pays is never lost.
    virtual void AddPayingTip(Hero&, int, TipType, int, std::function<void()> onEnd) {
        if (onEnd) onEnd();
    }
};

struct RoleLinks {
    static inline platform::Slot<IRoleScene> scene;
    static inline platform::Slot<IRoleTaps> taps;
    static inline platform::Slot<IRoleViews> views;
};

}  // namespace game
