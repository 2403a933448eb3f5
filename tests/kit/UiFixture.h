/*
 * Gives interface tests a running engine without a window, a game manager with default settings
 * and a data folder of their own. SetUp first brings the static state to known values and points
 * saving at the folder, then runs the engine's set-up, and only after that asks for the manager
 * and creates the interface root. TearDown takes the engine down before it resets the singletons
 * and deletes the folder. The helpers step whole frames, counted as 60 to a second, and look for
 * messages under the root.
 */
#pragma once
// A headless engine with the game manager (no tables), default settings, an interface root and the
// shared interface templates registered.
#include <filesystem>
#include <memory>

#include "data/profile/GameData.h"
#include "data/profile/ProfileStore.h"
#include "data/profile/SettingData.h"
#include "frame/GameMgr.h"
#include "frame/Utils.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"
#include "kit/Register.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/UiKit.h"
#include "platform/ui/Text.h"
#include "kit/loading/GuideView.h"
#include "kit/loading/LoadingView.h"
#include "kit/sound/MusicMgr.h"

namespace wktest {

// A derived fixture that overrides SetUp must call this one before it uses mgr, ui or dataDir,
// which are filled there.
class UiTest : public EngineTest {
protected:
    void SetUp() override {
        // Done here as well as in TearDown, because a test with another fixture in the same
        // process may have left singletons behind.
        ResetSingletons();
        // Has to be off before GetMe below, the call that can create the manager.
        game::GameMgr::loadOnCreate = false;
        game::AndroidCall::isOpen = false;
        game::AndroidCall::host = nullptr;
        game::AndroidCall::desktopAnswer = game::AndroidCall::DesktopAnswer::Ok;
        game::AndroidCall::ClearReceivers();
        game::Guide1View::isGuide = false;
        game::GuideView::rewardCards = nullptr;
        // Process id and test name together keep tests that run in parallel out of each other's
        // files.
        dataDir = std::filesystem::temp_directory_path() /
                  ("wk_h9_ui_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before its TearDown may have left a folder of the same name, since
        // process ids come round again.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        game::Utils::SetRootPath(dataDir.string());
        game::RegisterMenuFramework();
        platform::Log::ClearHistory();
        EngineTest::SetUp();
        mgr = game::GameMgr::GetMe();
        mgr->settings = std::make_shared<game::data::SettingData>(game::data::ProfileStore::DefaultSettings());
        mgr->GameData = std::make_shared<game::data::GameData>();
        ui = game::UiMgr::CreateRoot();
    }
    void TearDown() override {
        // The engine goes first, while the singletons its objects may use are still in place. The
        // folder goes last, so a save made during shutdown leaves nothing on disk.
        EngineTest::TearDown();
        ResetSingletons();
        std::filesystem::remove_all(dataDir);
    }
    static void ResetSingletons() {
        game::GameMgr::ResetForNewEngine();
        game::MusicMgr::ResetForNewEngine();
        game::LoadingView::ResetForNewEngine();
        game::AndroidCall::ResetForNewEngine();
    }
    // The cast is unchecked and holds only while the engine fixture opens a HeadlessBackend.
    platform::HeadlessBackend& backend() { return static_cast<platform::HeadlessBackend&>(engine->backend()); }
    // A short message with `text` is up under the interface root.
    static bool TipShown(const std::string& text) {
        platform::Transform* root = game::UiMgr::Root();
        for (int i = 0; i < root->childCount(); ++i) {
            platform::GameObject& child = root->GetChild(i)->gameObject();
            // A closed tip stays a child of the root until the frame ends, so it is skipped here
            // and does not count as shown.
            if (child.name != "TipView" || child.IsDestroying()) continue;
            // A tip without a text or with a different one does not end the search: several tips
            // may be up together.
            if (const platform::Text* t = game::FirstText(child); t && t->text == text) return true;
        }
        return false;
    }
    // Runs frames for about `seconds` of engine time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `done` holds (true) or a minute of engine time has passed (false).
    template <class Done>
    bool RunUntil(Done done) {
        for (int frame = 0; frame < 3600; ++frame) {
            // Asked before the frame is run, so a condition that already holds costs no frame.
            if (done()) return true;
            Frames(1);
        }
        // The last frame may have brought the condition about, so it is asked once more before
        // giving up.
        return done();
    }

    std::filesystem::path dataDir;
    game::GameMgr* mgr = nullptr;
    game::UiMgr* ui = nullptr;
};

}  // namespace wktest
