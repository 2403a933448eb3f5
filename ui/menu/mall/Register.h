#pragma once
// Registers the templates of the mall: the mall panel and the raised-group chooser with its switch.
namespace game {

void RegisterMallPanels();

}  // namespace game
