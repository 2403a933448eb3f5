#include "app/GameApp.h"
#include "app/BoardTestScene.h"
#include "app/Pictures.h"
#include "app/FightScene.h"
#include "app/MenuPanelsScene.h"
#include "ui/battle/result/Register.h"
#include "ui/menu/deck/Register.h"
#include "ui/menu/mall/Register.h"
#include "ui/menu/main/Register.h"
#include "kit/Register.h"
#include "kit/loading/LoadingView.h"
#include "frame/ClassName.h"
#include "frame/Loader.h"
#include "data/profile/GameData.h"
#include "frame/GameMgr.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace game::app {
namespace {
// Opens the first real scene once boot has created the managers.
class BootFlow : public platform::Component {
    WK_CLASS_NAME(BootFlow)

public:
    void Start() override {
        // Started straight into another scene, the profile is brought up to date as the main screen
        // would (decks, mall, daily reset), so a fresh profile has a deck and the battle a role pool.
        if (BootOptions().firstScene != "Main")
            if (GameMgr* mgr = GameMgr::GetMe(); mgr && mgr->GameData) mgr->GameData->InitMall();
        // The curtain covers every scene change; without it the scene simply loads.
        if (LoadingView* curtain = LoadingView::GetMe())
            curtain->ChangeScene(BootOptions().firstScene);
        else
            platform::Engine::Get().scenes().LoadScene(BootOptions().firstScene);
    }
};

void BuildBoot(platform::Scene&) {
    auto* boot = platform::GameObject::Create("Loader");
    boot->AddComponent<Loader>(BootOptions().seed);
    boot->AddComponent<BootFlow>();
}
}  // namespace

Boot& BootOptions() {
    static Boot boot;
    return boot;
}

void RegisterContent() {
    platform::SceneManager::RegisterScene("Boot", BuildBoot);
    RegisterMainMenu();
    RegisterPictureMakers();
    RegisterMenuFramework();
    RegisterBoardTestScene();
    RegisterFightScene();
    RegisterResultPanels();
    RegisterDeckPanels();
    RegisterMallPanels();
    RegisterMenuPanelsScenes();
}

}  // namespace game::app
