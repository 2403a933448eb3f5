// GameMgr's persistence: the tables at start-up, then the profile and the settings; the arena boards
// when first needed.
#include "data/DataMgr.h"
#include "data/JsonDataMgr.h"
#include "data/profile/ProfileStore.h"
#include "frame/GameMgr.h"

namespace game {

void GameMgr::LoadTables() { data::JsonDataMgr::LoadResources(); }

void GameMgr::Load() {
    data::ProfileStore::Load(GameData, settings);
    pvpMap.Reset();
    ConnectCatalog();
}

// The catalog reads the player's cards and deck through these hooks.
void GameMgr::ConnectCatalog() {
    data::DataMgr::profile.cardLevel = [](const std::string& id) -> std::optional<int> {
        GameMgr* mgr = GameMgr::Existing();
        if (!mgr || !mgr->GameData || !mgr->GameData->cards) return std::nullopt;
        const data::CardData* card = mgr->GameData->cards->Get(id);
        return card ? std::optional<int>(card->level) : std::nullopt;
    };
    data::DataMgr::profile.currentDeck = []() -> std::vector<std::string> {
        GameMgr* mgr = GameMgr::Existing();
        if (!mgr || !mgr->GameData || !mgr->GameData->groups) return {};
        const auto& groups = *mgr->GameData->groups;
        const int index = mgr->GameData->curGroupId;
        if (index < 0 || index >= static_cast<int>(groups.size())) return {};
        return groups[static_cast<size_t>(index)];
    };
}

std::shared_ptr<data::GameData> GameMgr::New() { return data::ProfileStore::New(GameData); }

void GameMgr::Save() {
    if (GameData) data::ProfileStore::Save(*GameData);
}

void GameMgr::LoadPvp() { pvpMap.Reload(); }

void GameMgr::SavePvp(int key, const std::shared_ptr<data::PvpData>& data) {
    if (!data) return;
    (void)pvpMap.Get();  // the boards on offer stay those from before this session's own
    data::ProfileStore::SavePvp(key, *data);
}

}  // namespace game
