#pragma once
// The profile the menu screens show and change: the one GameMgr holds, or null before it exists.
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"

namespace game {

inline data::GameData* MenuProfile() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr ? mgr->GameData.get() : nullptr;
}

// Saves the profile after a menu screen changed it.
inline void SaveMenuProfile() {
    if (GameMgr* mgr = GameMgr::Existing()) mgr->Save();
}

}  // namespace game
