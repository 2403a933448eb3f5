#pragma once
// The battle's speed buttons (beside the pause button) and the auto-mode switch (top right).
//
// "×1", "×2" and "×4" set how fast the battle's clock runs (the engine's time scale: how many of the game's
// fixed 1/60 s steps a drawn frame runs), "自动" switches the auto mode (the pause between waves plays
// itself). Both are kept in the settings, so the next battle and the next start of the game begin as the
// last one was left. The battle's clock goes back to normal when the bar goes (the battle scene ends).
#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace platform {
class Button;
}

namespace game {

class SpeedBar : public platform::Component {
    WK_CLASS_NAME(SpeedBar)

public:
    // One button per speed of SettingData::kSpeeds, in that order, and the auto-mode switch.
    platform::Ref<platform::Button> speedButtons[3];
    platform::Ref<platform::Button> autoButton;

    void Start() override;
    // Follows a speed chosen elsewhere (the settings panel of the pause menu).
    void Update(float dt) override;
    void OnDestroy() override;

    // Sets the battle's speed (made one of the offered speeds), saves it and shows it.
    void SetSpeed(int speed);
    // Switches the auto mode, saves it and shows it.
    void SetAuto(bool on);
    // The speed and the auto mode the settings hold (1 and off without settings).
    [[nodiscard]] static int Speed();
    [[nodiscard]] static bool Auto();
    // The settings' speed on the engine's clock.
    static void ApplySpeed();

    // The bar under `parent` (the interface root of the battle).
    static SpeedBar* Build(platform::Transform* parent);

private:
    void Show();
};

}  // namespace game
