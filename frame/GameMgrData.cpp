// GameMgr's start-up reading: the tables, then the profile, the settings and the arena boards.
#include "data/JsonDataMgr.h"
#include "frame/GameMgr.h"

namespace game {

void GameMgr::LoadTables() { data::JsonDataMgr::LoadResources(); }

void GameMgr::Load() {}
std::shared_ptr<data::GameData> GameMgr::New() { return GameData; }
void GameMgr::Save() {}
void GameMgr::LoadPvp() {}
void GameMgr::SavePvp(int, const std::shared_ptr<data::PvpData>&) {}

}  // namespace game
