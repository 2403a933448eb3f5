#pragma once
// Registers the templates of the deck screen: the screen and its rows, the swap panel with its hint, and
// the card level-up panel.
namespace game {

void RegisterDeckPanels();

}  // namespace game
