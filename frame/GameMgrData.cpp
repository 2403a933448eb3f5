// GameMgr's persistence: the tables at start-up, then the profile, the settings and the arena boards.
#include "data/JsonDataMgr.h"
#include "data/profile/ProfileStore.h"
#include "frame/GameMgr.h"

namespace game {

void GameMgr::LoadTables() { data::JsonDataMgr::LoadResources(); }

void GameMgr::Load() { data::ProfileStore::Load(GameData, settings, pvpMap); }

std::shared_ptr<data::GameData> GameMgr::New() { return data::ProfileStore::New(GameData); }

void GameMgr::Save() {
    if (GameData) data::ProfileStore::Save(*GameData);
}

void GameMgr::LoadPvp() { pvpMap = data::ProfileStore::LoadPvp(); }

void GameMgr::SavePvp(int key, const std::shared_ptr<data::PvpData>& data) {
    if (data) data::ProfileStore::SavePvp(key, *data);
}

}  // namespace game
