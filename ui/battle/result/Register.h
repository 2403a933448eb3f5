#pragma once
// Registers the templates of the battle's end panels: the result panel and the fight message box.
namespace game {

void RegisterResultPanels();

}  // namespace game
