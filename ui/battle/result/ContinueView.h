#pragma once
// The battle's pause menu ("Prefabs/Ui/Continue"): give up (the defeat panel opens), back to the battle,
// or the settings.
//
// The menu blocks the battle from Init until it is destroyed. Giving up hands the block straight to the
// defeat panel, so the battle never runs a frame between the two.
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Button;
}

namespace game {

class BackClickClose;
class WinView;

class ContinueView : public platform::Component {
    WK_CLASS_NAME(ContinueView)

public:
    // Give up.
    platform::Ref<platform::Button> button1;
    // Back to the battle.
    platform::Ref<platform::Button> button2;
    // Settings.
    platform::Ref<platform::Button> button3;

    // Finds the buttons and wires them.
    void Awake() override;
    // Blocks the battle.
    void Init();
    // Destroys the menu and opens the result panel as a defeat; returns that panel (null when it cannot be built).
    WinView* GiveUp();
    // What the give-up button asks before GiveUp.
    static constexpr const char* GiveUpQuestion = "放弃后本局判定为失败，确定放弃吗？";
    // Closes the menu with its closing animation.
    void Back();
    // Releases the battle (while the game manager exists), unless the defeat panel has taken over.
    void OnDestroy() override;

    // Builds the template under `parent` (registered as "Prefabs/Ui/Continue").
    static platform::GameObject* BuildTemplate(platform::Transform* parent);

private:
    platform::Ref<BackClickClose> _close;
    bool _gaveUp = false;
};

}  // namespace game
