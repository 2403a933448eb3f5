#pragma once
// Registers the templates of the battle's end and reward panels (the result panel, the fight message box,
// the pause menu, the board level-up view, the reward panels and the reward description), and lets the
// stage dialogue hand its cards to the reward panel.
namespace game {

void RegisterResultPanels();

}  // namespace game
