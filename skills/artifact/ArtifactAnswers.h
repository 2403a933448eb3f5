#pragma once
// What the player's artifacts answer the data catalog during a battle: the
// gold a removed card pays (消除给钱) and the luck of the player's side
// (幸运增加). The catalog cannot see skills; the battle answers it with these.
namespace game::skill::ArtifactAnswers {

// `intValue` of the player's wall's 消除给钱, when it can act; 0 otherwise.
[[nodiscard]] int RemovalPay();
// The luck of the player's side: every 幸运增加 of the player's wall, then of each player role in the role
// manager's order, adds its amount to a total starting at 0.
[[nodiscard]] float Luck();

}  // namespace game::skill::ArtifactAnswers
