#pragma once
// The main menu scene "Main" and the templates of its screens (the menu, the adventure and the arena tabs).
namespace game {

void RegisterMainMenu();

}  // namespace game
