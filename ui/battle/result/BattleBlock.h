#pragma once
// Blocking the battle behind a panel: the bottom bar ignores taps (roles on the board too) and the game
// manager's tick lists stop. Releasing undoes both.

namespace game {

// Blocks (true) or releases (false) the battle.
void BlockBattle(bool block);

}  // namespace game
