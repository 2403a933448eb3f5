#pragma once
// The test scenes "Deck" and "Mall" (wallkeeper --scene Deck): one of the main menu's panels alone on a
// screen, built from its template as the menu builds it, to try it by hand before the menu holds it.
namespace game::app {

void RegisterMenuPanelsScenes();

}  // namespace game::app
