// GameMgr's persistence: the tables at start-up, then the profile and the settings; the arena boards
// when first needed.
#include "data/JsonDataMgr.h"
#include "data/profile/GameData.h"
#include "data/profile/ProfileStore.h"
#include "data/profile/PvpBoards.h"
#include "frame/GameMgr.h"

namespace game::data {
namespace {

class GameMgrStore final : public GameStore {
public:
    GameMgrStore() { GameMgr::store = this; }

    void LoadTables() override { JsonDataMgr::LoadResources(); }

    void Load(GameMgr& mgr) override {
        ProfileStore::Load(mgr.GameData, mgr.settings);
        mgr.pvpMap = std::make_shared<PvpBoards>();
    }

    std::shared_ptr<GameData> New(GameMgr& mgr) override { return ProfileStore::New(mgr.GameData); }

    void Save(const GameMgr& mgr) override {
        if (mgr.GameData) ProfileStore::Save(*mgr.GameData);
    }

    void LoadPvp(GameMgr& mgr) override {
        if (!mgr.pvpMap) mgr.pvpMap = std::make_shared<PvpBoards>();
        mgr.pvpMap->Reload();
    }

    void SavePvp(GameMgr& mgr, int key, const PvpData& data) override {
        // The boards on offer stay those from before this session's own.
        if (mgr.pvpMap) (void)mgr.pvpMap->Get();
        ProfileStore::SavePvp(key, data);
    }
};

// Installed before main() runs, so the first GameMgr finds it.
GameMgrStore installed;

}  // namespace
}  // namespace game::data
