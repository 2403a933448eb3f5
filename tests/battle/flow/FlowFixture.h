#pragma once
// A whole battle scene "Fight" built as the game builds it, headless, over the
// shipped content: the tables of the assets folder, a fresh profile in a
// temporary data folder, and a fixed random seed. Helpers run frames until a
// condition holds, press the bottom bar's next button, and keep the path of
// the game machine through its states.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/FightScene.h"
#include "battle/Scene.h"
#include "battle/game/GameStates.h"
#include "battle/round/AttackRoles.h"
#include "battle/round/RoundStates.h"
#include "state/GameStateController.h"
#include "state/RoundStateController.h"
#include "data/DataMgr.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "frame/TimeKeeper.h"
#include "frame/Utils.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/Wall.h"
#include "skills/framework/SkillController.h"
#include "support/EngineFixture.h"
#include "ui/battle/BottomView.h"
#include "kit/Register.h"
#include "kit/advert/AndroidCall.h"
#include "kit/sound/MusicMgr.h"

namespace wktest {

inline std::string AssetsRoot() {
    if (const char* env = std::getenv("WK_ASSETS"); env && *env) return env;
    return WK_SOURCE_ASSETS;
}

class FlowTest : public EngineTest {
protected:
    static constexpr int Seed = 7;
    // Frames a whole wave may take at most (three simulated minutes).
    static constexpr int WaveFrames = 60 * 180;

    void SetUp() override {
        ResetSingletons();
        _loadOnCreate = game::GameMgr::loadOnCreate;
        _timeKeeper = game::TimeKeeper::enabled;
        _rootPath = game::Utils::RootPath();
        game::GameMgr::loadOnCreate = true;
        game::TimeKeeper::enabled = false;
        platform::Log::ClearHistory();
        platform::Assets::SetRoot(AssetsRoot());
        _dataDir = std::filesystem::temp_directory_path() /
                   ("wk-flow-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        game::Utils::SetRootPath(_dataDir.string());
        EngineTest::SetUp();
        game::GameRandom::Init(Seed);
        game::RegisterMenuFramework();
        game::RegisterFightScene();
        ASSERT_NE(game::GameMgr::GetMe(), nullptr);
        // A returning player by default: the tutorial was offered, so no page covers the bar.
        if (game::GameMgr::GetMe()->GameData) game::GameMgr::GetMe()->GameData->isGuide = true;
        BeforeScene();
        engine->scenes().LoadScene("Fight");
        Frames(2);
        scene = game::Scene::GetMe();
        ASSERT_NE(scene, nullptr);
        mgr = game::RoleMgr::GetMe();
        bar = game::BottomView::GetMe();
        gameMachine = game::AttackRoles::GameMachine();
        roundMachine = game::AttackRoles::RoundMachine();
        ASSERT_TRUE(mgr && bar && gameMachine && roundMachine);
    }

    void TearDown() override {
        game::AndroidCall::host = nullptr;
        game::AndroidCall::isOpen = false;
        game::AndroidCall::ClearReceivers();
        EngineTest::TearDown();
        ResetSingletons();
        game::GameMgr::loadOnCreate = _loadOnCreate;
        game::TimeKeeper::enabled = _timeKeeper;
        game::Utils::SetRootPath(_rootPath);
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    // Set-up a test needs before the scene is built (profile changes).
    virtual void BeforeScene() {}

    static void ResetSingletons() {
        game::GameMgr::ResetForNewEngine();
        game::AndroidCall::ResetForNewEngine();
        game::MusicMgr::ResetForNewEngine();
    }

    // The game machine's current state's name ("" before the first).
    std::string GameState() const {
        const game::BaseState* s = gameMachine->curState.Get();
        return s ? s->StateName() : "";
    }
    std::string RoundState() const {
        const game::BaseState* s = roundMachine->curState.Get();
        return s ? s->StateName() : "";
    }
    int GameIndex() const { return gameMachine->IndexOf(gameMachine->curState.Get()); }

    // One frame; notes every change of the game state into `path`.
    void Step() {
        Frames(1);
        const std::string now = GameState();
        if (path.empty() || path.back() != now) path.push_back(now);
        if (onFrame) onFrame();
    }
    // Runs frames until `done` holds; false when it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit = WaveFrames) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The pause between waves: the next button can be pressed and every role stands.
    bool AtPause() const {
        const game::BaseState* s = gameMachine->curState.Get();
        const platform::Button* next = bar->nextButton.Get();
        return s && s->StateName() == "None" && next && next->interactable && mgr->IsRolesAllIdle();
    }
    // Presses the bottom bar's next button.
    void PressNext() {
        platform::Button* next = bar->nextButton.Get();
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->interactable);
        next->onClick.Invoke();
    }
    // From the pause to the next pause: presses next, then runs until the machine is back in state 0.
    bool PlayWave() {
        PressNext();
        if (!RunUntil([&] { return GameState() != "None"; })) return false;
        return RunUntil([&] { return AtPause(); });
    }
    // The path of the game machine joined by spaces.
    std::string Path() const {
        std::string out;
        for (const auto& s : path) out += (out.empty() ? "" : " ") + s;
        return out;
    }

    game::Scene* scene = nullptr;
    game::RoleMgr* mgr = nullptr;
    game::BottomView* bar = nullptr;
    game::GameStateController* gameMachine = nullptr;
    game::RoundStateController* roundMachine = nullptr;
    std::vector<std::string> path;
    std::function<void()> onFrame;

private:
    std::filesystem::path _dataDir;
    std::string _rootPath;
    bool _loadOnCreate = false;
    bool _timeKeeper = true;
};

}  // namespace wktest
