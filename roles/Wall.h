#pragma once
// A camp's base: the player's wall or the enemy's boss wall. Its attack is its
// life. Walls are placed by the battle scene with their records; they are
// never created by Hero::Create and are in none of the role manager's lists.
#include "roles/Hero.h"

namespace game {

class Wall : public Hero {
    WK_CLASS_NAME(Wall)

public:
    // The walls' banners are drawn at this order: over the board's cells and over a knocked-out role's
    // flight (the banners are part of the board).
    static constexpr int BannerOrder = 0;
    // Lowers the maximum life by `value`; the current life stays unless it exceeds the new maximum.
    void SubAttackMax(int value);
    // Raises the maximum life (and with it the current life) by `value`.
    void AddAttackMax(int value);
    // A wall's death is the end of the game; the wall is not marked dead.
    void OnDead(bool isRemove) override;
};

}  // namespace game
