#pragma once
// What the role states and the role views ask of the battle scene.
#include "data/Camp.h"

namespace game {

class Hero;
class CellView;

namespace SceneLink {

// A random entry point of the hero's side, taken out of the battle scene's list of them (the list is
// refilled when empty). Without a battle scene, a random view of the board's entry-point holder
// ("MapPos", or "EnemyPos" for a Red hero). Null when there is none.
CellView* TakeEntryPoint(const Hero& hero);
// Refreshes the scene's display of the enemies' totals.
void ShowEnemyTotal();
// Refreshes the scene's display of the player's wall.
void ShowWallHp();

}  // namespace SceneLink
}  // namespace game
