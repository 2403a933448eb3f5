#pragma once
// The test scene "BoardTest" (wallkeeper --scene BoardTest): the player's board
// and the enemy board at every board level, with heroes standing on the cells,
// to check the boards' geometry by eye. Left and right (or the two buttons)
// step the level; 1 to 5 jump to one.
namespace game::app {

void RegisterBoardTestScene();

}  // namespace game::app
