// The battle headless: one simulated frame of a full battle (both boards full, nobody falls, so the
// rounds go on), the same on a smaller board with the heap allocations of a frame counted, and how
// many simulated seconds of a whole wave of the shipped first stage run per wall-clock second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/FightScene.h"
#include "bench/AllocCount.h"
#include "battle/Scene.h"
#include "battle/round/AttackRoles.h"
#include "state/GameStateController.h"
#include "board/BoardShapes.h"
#include "board/EnemyMap.h"
#include "board/MapController.h"
#include "data/DataMgr.h"
#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "frame/TimeKeeper.h"
#include "frame/Utils.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/Wall.h"
#include "roles/RoleStateContracts.h"
#include "ui/battle/BottomView.h"
#include "kit/Register.h"
#include "kit/advert/AndroidCall.h"
#include "kit/sound/MusicMgr.h"

namespace {

using game::Camp;

// A "Fight" scene over the shipped content with a fresh profile, ready at its first pause.
struct Battle {
    std::unique_ptr<platform::Engine> engine;
    std::filesystem::path dataDir;

    Battle() {
        platform::Log::SetEcho(false);
        game::GameMgr::ResetForNewEngine();
        game::AndroidCall::ResetForNewEngine();
        game::MusicMgr::ResetForNewEngine();
        game::GameMgr::loadOnCreate = true;
        game::TimeKeeper::enabled = false;
        const char* env = std::getenv("WK_ASSETS");
        platform::Assets::SetRoot(env && *env ? env : WK_SOURCE_ASSETS);
        dataDir = std::filesystem::temp_directory_path() / "wk-bench-battle";
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        game::Utils::SetRootPath(dataDir.string());
        engine = std::make_unique<platform::Engine>(platform::MakeHeadlessBackend());
        game::GameRandom::Init(7);
        game::RegisterMenuFramework();
        game::RegisterFightScene();
        game::GameMgr::GetMe();
        engine->scenes().LoadScene("Fight");
        Frame(2);
        RunToPause();
    }
    ~Battle() {
        engine.reset();
        game::GameMgr::ResetForNewEngine();
        game::AndroidCall::ResetForNewEngine();
        game::MusicMgr::ResetForNewEngine();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine->RunFrame();
    }
    static std::string State() {
        const game::GameStateController* game = game::AttackRoles::GameMachine();
        const game::BaseState* s = game ? game->curState.Get() : nullptr;
        return s ? s->StateName() : "";
    }
    static bool AtPause() {
        const game::BottomView* bar = game::BottomView::GetMe();
        return State() == "None" && bar && bar->nextButton->interactable && game::RoleMgr::GetMe()->IsRolesAllIdle();
    }
    // Runs to the next pause; the number of frames it took.
    long RunToPause() {
        long frames = 0;
        while (!AtPause() && frames < 60L * 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
    void PressNext() { game::BottomView::GetMe()->nextButton->onClick.Invoke(); }
};

// Fills every free cell of both boards at a board level with heroes that cannot fall.
void FillBoards(int level = 5) {
    game::BottomView* bar = game::BottomView::GetMe();
    while (bar->GetMapLevel(Camp::Blue) < level) bar->AddLevel();
    game::Scene* scene = game::Scene::GetMe();
    game::RoleMgr* mgr = game::RoleMgr::GetMe();
    mgr->wall->data->attackExtra = 100000000;
    for (int i = game::BoardShapes::GetCellCount(level) - static_cast<int>(scene->roles.size()); i > 0; --i)
        scene->roles.push_back(game::data::DataMgr::GetRoleData("r_1_3_1", -1));
    for (const auto& record : scene->roles) record->int_health = 100000000;
    game::EnemyMap* enemies = game::EnemyMap::instance.Get();
    enemies->SetMap(*game::BoardShapes::GetCells(level));
    for (const auto& [cell, view] : enemies->maps) {
        const bool taken = std::any_of(mgr->reds.begin(), mgr->reds.end(), [&](const auto& h) { return h && h->cell == cell; });
        if (taken) continue;
        auto record = game::data::DataMgr::GetEnemyData("e_5", 0);
        record->int_health = 100000000;
        if (game::Hero* hero = game::Hero::Create(record, Camp::Red, cell)) {
            if (auto* entry = dynamic_cast<game::IEntryState*>(hero->controller->states[game::RoleState::GetIn].Get()))
                entry->SetTarget(view.Get());
            hero->controller->NextState(true, game::RoleState::GetIn);
        }
    }
    for (const auto& h : mgr->reds) h->data->int_health = 100000000;
}

void BM_FullBattleFrame(benchmark::State& state) {
    Battle battle;
    FillBoards();
    battle.RunToPause();
    battle.PressNext();
    // Into the rounds: both boards full, and nobody falls, so the rounds go on.
    while (Battle::State() != "CommonAtt") battle.Frame();
    for (auto _ : state) battle.Frame();
    const game::RoleMgr* mgr = game::RoleMgr::GetMe();
    state.counters["blues"] = static_cast<double>(mgr->blues.size());
    state.counters["reds"] = static_cast<double>(mgr->reds.size());
}
BENCHMARK(BM_FullBattleFrame)->Unit(benchmark::kMicrosecond);

// A full battle frame on a board of the given level (both sides fill it), with the heap allocations of
// a frame: the cost of a frame should grow with the number of roles, and a steady frame allocate next to nothing.
void BM_BattleFrameByBoard(benchmark::State& state) {
    Battle battle;
    FillBoards(static_cast<int>(state.range(0)));
    battle.RunToPause();
    battle.PressNext();
    while (Battle::State() != "CommonAtt") battle.Frame();
    battle.Frame(60);  // past the first contacts and the first shots
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) battle.Frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / frames;
    const game::RoleMgr* mgr = game::RoleMgr::GetMe();
    state.counters["blues"] = static_cast<double>(mgr->blues.size());
    state.counters["reds"] = static_cast<double>(mgr->reds.size());
}
BENCHMARK(BM_BattleFrameByBoard)->ArgName("level")->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_WholeWave(benchmark::State& state) {
    double simulated = 0;
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        battle->PressNext();
        battle->Frame();
        const long frames = battle->RunToPause() + 1;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += static_cast<double>(frames) / 60.0;
        state.PauseTiming();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["wave_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeWave)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
