// GameMgr's persistence: the tables at start-up, then the profile, the settings and the arena boards.
#include "data/JsonDataMgr.h"
#include "data/profile/GameData.h"
#include "data/profile/ProfileStore.h"
#include "frame/GameMgr.h"

namespace game::data {
namespace {

class GameMgrStore final : public GameStore {
public:
    GameMgrStore() { GameMgr::store = this; }

    void LoadTables() override { JsonDataMgr::LoadResources(); }

    void Load(GameMgr& mgr) override { ProfileStore::Load(mgr.GameData, mgr.settings, mgr.pvpMap); }

    std::shared_ptr<GameData> New(GameMgr& mgr) override { return ProfileStore::New(mgr.GameData); }

    void Save(const GameMgr& mgr) override {
        if (mgr.GameData) ProfileStore::Save(*mgr.GameData);
    }

    void LoadPvp(GameMgr& mgr) override { mgr.pvpMap = ProfileStore::LoadPvp(); }

    void SavePvp(int key, const PvpData& data) override { ProfileStore::SavePvp(key, data); }
};

// Installed before main() runs, so the first GameMgr finds it.
GameMgrStore installed;

}  // namespace
}  // namespace game::data
