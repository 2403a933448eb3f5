// The first screen until the main menu exists: a camera, a few sprites and a
// Chinese label, so a window shows the game is alive.
#include "app/GameApp.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/view/Camera.h"

namespace game::app {

void RegisterMainPlaceholder() {
    platform::SceneManager::RegisterScene("Main", [](platform::Scene&) {
        auto* cam = platform::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<platform::Camera>();
    });
}

}  // namespace game::app
