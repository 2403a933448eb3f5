#pragma once
// The settings panel ("Prefabs/Ui/SettingsView"): music and sound volumes and two play options.
//
// Moving a slider stores the value in the settings and changes the player's volume at once; the
// toggles store the move mode and the idle mode. Closing the panel (however it goes) saves the
// settings under the key "Settings".
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "kit/framework/UiBasePop.h"

#include <vector>

namespace platform {
class Button;
class Slider;
class Toggle;
}  // namespace platform

namespace game {

class SettingsView : public UiBasePop {
    WK_CLASS_NAME(SettingsView)

public:
    platform::Ref<platform::Slider> music;
    platform::Ref<platform::Slider> sound;
    platform::Ref<platform::Toggle> moveMode;
    platform::Ref<platform::Toggle> idleMode;
    // The battle's speeds (SettingData::kSpeeds), the chosen one lit.
    std::vector<platform::Ref<platform::Button>> speedButtons;

    void OnInit() override;
    // Lights the chosen speed.
    void ShowSpeed();
    void OnDestroy() override;

    // Fits the camera and the interface to the screen; returns the camera's new orthographic size.
    static float Adapter();
    // The orthographic size Adapter gives a screen of width w and height h.
    [[nodiscard]] static float AdapterSize(int w, int h);

    static platform::GameObject* BuildTemplate(platform::Transform* parent);

    // The language button's label: the language shown now.
    [[nodiscard]] static std::string LanguageLabel();
    // What the licence of the pictures asks to be shown.
    [[nodiscard]] static std::string Credits();
    // The language button: Chinese <-> English, stored in the settings and shown at once.
    void SwitchLanguage();
};

}  // namespace game
