#pragma once
// What heroes and the role manager reach of the rest of the battle.
//
// The battle scene, the bottom bar, the role views and the role details panel
// are built on top of the roles; they fill these hooks while they exist (and
// clear them when they go). A hook left empty is skipped, and a query hook
// left empty answers the plain value given beside it, so roles also work on a
// bare board (tests, the board test scene).
#include <functional>
#include <string>
#include <vector>

#include "data/Camp.h"
#include "data/DataMgr.h"
#include "kit/framework/TipType.h"

namespace game {

class Hero;

// The battle scene and the bottom bar.
struct RoleBattleHooks {
    // The board level of a camp's map (empty: level 1).
    std::function<int(Camp camp)> mapLevel;
    // Refreshes the scene's total-attack display of the player's side.
    std::function<void()> showAttack;
    // Refreshes the scene's display of the player's wall.
    std::function<void()> showHp;
    // The player's wall has fallen.
    std::function<void()> gameOver;
    // The scene's list of the player's dead roles (empty: not kept).
    std::function<std::vector<data::RoleRecord>*()> graveyards;
    // The scene's roles waiting on neutral land (empty: none).
    std::function<std::vector<data::RoleRecord>*()> outRoles;
    // Refreshes the bottom bar's count of the player's roles on the board.
    std::function<void()> showCount;
    // Whether a tap on a hero must not open its details (the bottom bar is selecting, the guide runs).
    std::function<bool()> tapBlocked;
    // Opens the role details panel for a hero.
    std::function<void(Hero& hero)> openRoleShower;
};

// The role views: bars and floating tips.
struct RoleViewHooks {
    // Ticks the hero's view controller.
    std::function<void(Hero& hero, float t)> loop;
    // Redraws the HP bar (GetAttack, GetMaxAttack, GetHealth) and the durability bar.
    std::function<void(Hero& hero)> showBars;
    // Shows or hides the HP bar and the durability bar.
    std::function<void(Hero& hero, bool flag)> showOrHideBars;
    // Queues a text tip or a number tip over the hero (state 1: at the pop-up anchor).
    std::function<void(Hero& hero, const std::string& msg, TipType type, int state)> addTextTip;
    std::function<void(Hero& hero, int value, TipType type, int state)> addTip;
};

struct RoleHooks {
    static inline RoleBattleHooks battle;
    static inline RoleViewHooks views;

    // Empties every hook (tests, the end of a battle scene).
    static void Clear() {
        battle = {};
        views = {};
    }
    // The board level of a camp's map: the hook's answer, else 1.
    [[nodiscard]] static int MapLevel(Camp camp) { return battle.mapLevel ? battle.mapLevel(camp) : 1; }
};

}  // namespace game
