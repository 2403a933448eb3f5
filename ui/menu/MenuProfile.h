#pragma once
// The player's profile as the menu's panels read and change it, and its save.
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"

namespace game {

// The profile of the running game, or null before the game manager has one.
inline data::GameData* MenuProfile() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr ? mgr->GameData.get() : nullptr;
}

// Saves the profile after a panel changed it.
inline void SaveMenuProfile() {
    if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
}

}  // namespace game
