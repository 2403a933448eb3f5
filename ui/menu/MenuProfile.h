#pragma once
// The player's profile as the menu's panels read and change it, and its save.
#include "data/profile/CurrentProfile.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"

namespace game {

// Saves the profile after a panel changed it.
inline void SaveMenuProfile() {
    if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
}

}  // namespace game
