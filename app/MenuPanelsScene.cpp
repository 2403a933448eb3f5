/*
 * Registers three scenes that share one builder: it sets up the camera and interface root, makes
 * one panel from its template and fills it. The returned panel lets a scene add to it afterwards,
 * which only the arena does.
 */
#include "app/MenuPanelsScene.h"

#include <string>

#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/view/Camera.h"
#include "kit/framework/BaseUi.h"
#include "kit/loading/LoadingView.h"
#include "ui/menu/MenuPanels.h"
#include "ui/menu/arena/ArenaTrial.h"
#include "ui/menu/arena/BattleView.h"

namespace game::app {
namespace {

// A camera, the interface root and the panel of `path`, filled from the profile; returns the panel.
platform::GameObject* BuildPanelScene(const std::string& path) {
    // Runs before the panel is made, so that Init below reads a profile already brought up to
    // date.
    if (GameMgr* mgr = GameMgr::GetMe(); mgr && mgr->GameData) mgr->GameData->InitMall();
    auto* cam = platform::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<platform::Camera>()->backgroundColor = platform::Color::Rgb(0x2b3a55);
    UiMgr* ui = UiMgr::CreateRoot();
    platform::GameObject* panel = platform::Prefabs::Instantiate(path, &ui->transform());
    // Only components on the panel's own root object are looked at, not those of its children. A
    // null panel skips the filling, yet the curtain still lifts and the caller gets null.
    if (panel)
        for (const auto& component : panel->components())
            if (auto* menuPanel = dynamic_cast<IMenuPanel*>(component.get())) menuPanel->Init();
    if (LoadingView* curtain = LoadingView::GetMe()) curtain->Show();
    return panel;
}

}  // namespace

void RegisterMenuPanelsScenes() {
    platform::SceneManager::RegisterScene("Deck", [](platform::Scene&) { BuildPanelScene(kDeckPanelTemplate); });
    platform::SceneManager::RegisterScene("Mall", [](platform::Scene&) { BuildPanelScene(kMallPanelTemplate); });
    platform::SceneManager::RegisterScene("Arena", [](platform::Scene&) {
        // The trial controls need a finished panel, so they come after the builder has run Init,
        // and only if the root carries a BattleView.
        if (platform::GameObject* panel = BuildPanelScene(kArenaPanelTemplate))
            if (auto* arena = panel->GetComponent<BattleView>()) AddArenaTrialControls(*arena);
    });
}

}  // namespace game::app
