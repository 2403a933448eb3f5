#pragma once
// The central manager: owns the game's clock and the player's saved state.
//
// The engine calls it once per frame; it forwards that call, and two slower
// calls (every 0.1 s and every 1 s), to every scene manager that registered
// with it. Setting isPause stops all three lists, which is how modal panels
// freeze a battle. Its creation loads the tables, the profile, the settings and
// the stored arena boards.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/ClassName.h"
#include "frame/GameStore.h"
#include "frame/ILoop.h"
#include "frame/MonoSingleton.h"

namespace game::data {
class GameData;
class SettingData;
class PvpData;
class PvpBoards;
struct ArenaData;
}  // namespace game::data

namespace game {

class GameMgr : public MonoSingleton<GameMgr>, public ILoop {
    WK_CLASS_NAME(GameMgr)

public:
    // A registered tick: bound to the object that registered it, compared by object and operation.
    template <class Fn>
    struct Callback {
        const void* owner = nullptr;
        int operation = 0;
        std::function<Fn> call;
        explicit operator bool() const { return static_cast<bool>(call); }
    };
    using LoopCallback = Callback<bool(float)>;
    using TickCallback = Callback<bool()>;

    GameMgr();
    ~GameMgr() override;

    bool isPvp = false;
    bool isPause = false;
    std::shared_ptr<data::GameData> GameData;
    std::shared_ptr<data::ArenaData> arenaData;
    std::shared_ptr<data::SettingData> settings;
    // The arena boards on offer, read when first needed (set up by the store's Load).
    std::shared_ptr<data::PvpBoards> pvpMap;

    std::vector<LoopCallback> loops;
    std::vector<TickCallback> loops01;
    std::vector<TickCallback> loops1;

    void SetPause(bool flag) { isPause = flag; }

    bool Loop(float t) override;
    bool Loop_01() override;
    bool Loop_1() override;

    // Profile, settings and arena boards, through the installed store (nothing without one).
    void Load();
    std::shared_ptr<data::GameData> New();
    void Save();
    void LoadPvp();
    void SavePvp(int key, const std::shared_ptr<data::PvpData>& data);

    // Registration of a scene manager's three ticks (done by MonoSingletonInPrefab).
    void Register(ILoop* owner);
    void Unregister(const ILoop* owner);

    // Where start-up reads its content; set before the first GetMe() (tests point it at fixtures).
    static inline bool loadOnCreate = true;
    // The persistence of the tables and the saves, installed by the data layer at program start.
    static inline GameStore* store = nullptr;

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void StartTimers();
    void LoadTables();
};

}  // namespace game
