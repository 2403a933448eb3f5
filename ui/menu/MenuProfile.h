#pragma once
// The profile the menu screens show and change, or null before one is loaded; and its save.
#include "data/profile/CurrentProfile.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"

namespace game {

inline data::GameData* MenuProfile() { return data::CurrentProfile(); }

// Saves the profile after a menu screen changed it.
inline void SaveMenuProfile() {
    if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
}

}  // namespace game
