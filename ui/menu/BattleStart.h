#pragma once
// Leaving the main menu for a battle: the profile is saved, GameMgr is told whether it is an arena battle,
// and the battle scene "Fight" loads behind the loading curtain, activated once the curtain is down.
namespace game {

void StartBattle(bool isPvp);

}  // namespace game
