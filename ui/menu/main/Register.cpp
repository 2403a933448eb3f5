#include "ui/menu/main/Register.h"

#include "kit/framework/BaseUi.h"
#include "platform/SceneManager.h"
#include "platform/view/Camera.h"
#include "ui/battle/result/WinView.h"
#include "ui/menu/MenuProfile.h"
#include "ui/menu/adventure/AdventureView.h"
#include "ui/menu/arena/ArenaLadder.h"
#include "ui/menu/arena/BattleView.h"
#include "ui/menu/main/MainView.h"

namespace game {

namespace {
// The scene "Main": a camera, the interface root and the menu on it.
void BuildMainScene(platform::Scene&) {
    auto* camera = platform::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 0, -10};
    camera->AddComponent<platform::Camera>()->backgroundColor = platform::Color::Rgb(0x243047);
    UiMgr* ui = UiMgr::CreateRoot();
    platform::Prefabs::Instantiate("Prefabs/Ui/MainView", &ui->transform());
}
}  // namespace

void RegisterMainMenu() {
    using platform::Prefabs;
    Prefabs::Register("Prefabs/Ui/MainView", MainView::BuildTemplate);
    Prefabs::Register(kAdventurePanelTemplate, AdventureView::BuildTemplate);
    Prefabs::Register(kArenaPanelTemplate, BattleView::BuildTemplate);
    platform::SceneManager::RegisterScene("Main", BuildMainScene);
    // A lost arena battle never takes the rank below the start of the player's tier.
    WinView::curArenaNeedStar = [] {
        data::GameData* profile = MenuProfile();
        return profile ? ArenaLadder(*profile).GetCurArenaNeedStar() : 0;
    };
}

}  // namespace game
