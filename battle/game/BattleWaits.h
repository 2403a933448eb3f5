#pragma once
// What the battle flow asks of the board's parts built beside it: the
// projectiles in flight, the heroes' walking, entering and leaving, and the
// "out" tip of a hero that drops out of the fight.
//
// The flow reaches those parts only through these calls, so the game and
// round states read the same whichever way the parts are put together.
#include "data/Camp.h"
#include "data/GridPoint.h"

namespace game {

class Hero;
class CellView;

namespace BattleWaits {

// True when no projectile is in flight: the projectile holder ("BulletMgr") has no children.
[[nodiscard]] bool NoBulletInFlight();
// Shows the "out" tip over a hero at once.
void ShowOutTip(Hero& hero);
// Gives the hero's walking state its target view and, when `start` is not null, its start view.
void SetMoveTarget(Hero& hero, CellView* target, CellView* start);
// Gives the hero's entering state its target view and forces the hero into it.
void Enter(Hero& hero, CellView* target);
// Forces the hero into its leaving state.
void SendOff(Hero& hero);
// Forces the hero into a state of its machine by number.
void ForceState(Hero& hero, int state);
// The view of a cell a hero of `camp` walks to: the enemy board's for Red, the player's otherwise.
[[nodiscard]] CellView* ViewOf(Camp camp, Vector2Int cell);

}  // namespace BattleWaits
}  // namespace game
