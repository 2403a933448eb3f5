#pragma once
// What the data catalog asks of the player's artifacts during a battle: the
// gold a removed card pays (消除给钱) and the luck of the player's side
// (幸运增加). The catalog cannot see skills; these answers fill its battle
// hooks, once at start-up, and again whenever something has emptied them.
namespace game::skill::ArtifactHooks {

// `intValue` of the player's wall's 消除给钱, when it can act; 0 otherwise.
[[nodiscard]] int RemovalPay();
// The luck of the player's side: every 幸运增加 of the player's wall, then of each player role in the role
// manager's order, adds its amount to a total starting at 0.
[[nodiscard]] float Luck();
// Sets the catalog's `removalPay` and `luck` hooks to the two answers above.
void Connect();

}  // namespace game::skill::ArtifactHooks
