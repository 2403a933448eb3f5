#pragma once
// The test scenes "Deck", "Mall" and "Arena" (wallkeeper --scene Deck): one of the main menu's panels alone on
// a screen, built from its template as the menu builds it, to try it by hand. The arena's carries the controls
// for trying the ladder (a new season, three more stars; ui/menu/arena/ArenaTrial.h).
namespace game::app {

void RegisterMenuPanelsScenes();

}  // namespace game::app
