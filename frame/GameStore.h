#pragma once
// What the central manager asks of the saved state.
//
// The tables, the profile, the settings and the stored arena boards are read
// and written by the data layer, which sits above the frame: it installs one
// GameStore at program start (a static registration), and GameMgr forwards its
// persistence operations to it. Without a store (a bare frame in tests) those
// operations do nothing.
#include <memory>

namespace game::data {
class GameData;
class PvpData;
class PvpBoards;
}  // namespace game::data

namespace game {

class GameMgr;

class GameStore {
public:
    virtual ~GameStore() = default;
    // Reads every table and fills the catalog.
    virtual void LoadTables() = 0;
    // Loads (or creates) the profile and the settings into the manager, then its arena boards.
    virtual void Load(GameMgr& mgr) = 0;
    // Replaces the manager's profile by a fresh one and returns it.
    virtual std::shared_ptr<data::GameData> New(GameMgr& mgr) = 0;
    // Writes the manager's profile.
    virtual void Save(const GameMgr& mgr) = 0;
    // Reads the stored arena boards into the manager now (otherwise they are read at their first use).
    virtual void LoadPvp(GameMgr& mgr) = 0;
    // Writes one arena board under its level.
    virtual void SavePvp(GameMgr& mgr, int key, const data::PvpData& data) = 0;
};

}  // namespace game
