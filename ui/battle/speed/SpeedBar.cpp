/*
 * Connects the battle's speed and auto buttons to the stored settings and the engine's clock. The
 * settings are the only state: SetSpeed and SetAuto write and save them, and Speed and Auto read
 * them back for the clock and the button colours. Build has to fill in the button references
 * before Start runs, since Start attaches the click handlers through them.
 */
#include "ui/battle/speed/SpeedBar.h"

#include "data/profile/ProfileStore.h"
#include "data/profile/SaveData.h"
#include "data/profile/SettingData.h"
#include "frame/GameMgr.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/UiKit.h"
#include "ui/battle/display/BattleFrame.h"

namespace game {

namespace speed_bar_detail {
data::SettingData* Settings() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr && mgr->settings ? mgr->settings.get() : nullptr;
}
void SaveSettings() {
    if (data::SettingData* settings = Settings()) data::SaveData::Save(*settings, data::ProfileStore::kSettingsKey);
}
void Mark(platform::Button* button, bool on) {
    if (!button) return;
    if (auto* face = button->gameObject().GetComponent<platform::Image>())
        face->color = on ? UiPalette::Button() : UiPalette::ButtonAlt();
}
}  // namespace speed_bar_detail


// Checked on reading as well as on writing, so an odd value already in the settings does not reach
// the clock.
int SpeedBar::Speed() {
    const data::SettingData* settings = speed_bar_detail::Settings();
    return settings ? data::SettingData::ValidSpeed(settings->battleSpeed) : 1;
}

bool SpeedBar::Auto() {
    const data::SettingData* settings = speed_bar_detail::Settings();
    return settings && settings->idleMode;
}

void SpeedBar::ApplySpeed() {
    if (platform::Engine* engine = platform::Engine::Instance()) engine->timeScale = static_cast<float>(Speed());
}

void SpeedBar::Start() {
    // Pairs buttons and speeds by index, so kSpeeds needs at least as many entries as
    // speedButtons.
    for (size_t i = 0; i < std::size(speedButtons); ++i)
        if (platform::Button* button = speedButtons[i].Get())
            button->onClick.AddListener(Life(), [this, i] { SetSpeed(data::SettingData::kSpeeds[i]); });
    // Auto() is read at the click, not here, so the switch also flips a mode that was changed
    // elsewhere.
    if (platform::Button* button = autoButton.Get()) button->onClick.AddListener(Life(), [this] { SetAuto(!Auto()); });
    ApplySpeed();
    Show();
}

void SpeedBar::Update(float) {
    const platform::Engine* engine = platform::Engine::Instance();
    // Whatever else sets timeScale is overruled while this runs, so a pause made by setting it to
    // 0 would not hold.
    if (engine && engine->timeScale != static_cast<float>(Speed())) ApplySpeed();
    Show();
}

void SpeedBar::OnDestroy() {
    // The time scale belongs to the engine, not the scene, so a battle left at ×4 would otherwise
    // speed up the main menu too.
    if (platform::Engine* engine = platform::Engine::Instance()) engine->timeScale = 1;
}

// Without settings there is nowhere to keep the choice, and the clock is set to 1 whatever was
// pressed.
void SpeedBar::SetSpeed(int speed) {
    if (data::SettingData* settings = speed_bar_detail::Settings()) {
        settings->battleSpeed = data::SettingData::ValidSpeed(speed);
        speed_bar_detail::SaveSettings();
    }
    ApplySpeed();
    Show();
}

void SpeedBar::SetAuto(bool on) {
    if (data::SettingData* settings = speed_bar_detail::Settings()) {
        settings->idleMode = on;
        speed_bar_detail::SaveSettings();
    }
    Show();
}

void SpeedBar::Show() {
    const int speed = Speed();
    for (size_t i = 0; i < std::size(speedButtons); ++i) speed_bar_detail::Mark(speedButtons[i].Get(), data::SettingData::kSpeeds[i] == speed);
    speed_bar_detail::Mark(autoButton.Get(), Auto());
}

SpeedBar* SpeedBar::Build(platform::Transform* parent) {
    // The speeds sit on the wall's row beside the pause button, above the shop at every screen shape; the auto
    // switch keeps to the top right, clear of the enemies' camp.
    platform::GameObject* root = MakeRect(parent, "SpeedBar", {720, 44}, {0, 0});
    AnchorToEdge(*root, 0, BattleFrame::LivesCentre);
    platform::Transform* t = &root->transform();
    auto* bar = root->AddComponent<SpeedBar>();
    for (size_t i = 0; i < std::size(bar->speedButtons); ++i) {
        const int speed = data::SettingData::kSpeeds[i];
        // The centres lie 60 apart, at 88, 148 and 208, which leaves 4 between buttons 56 wide.
        platform::Button* button = MakeButton(t, "Speed" + std::to_string(speed), "×" + std::to_string(speed),
                                              {56, 44}, {88 + 60 * static_cast<float>(i), 0}, UiPalette::ButtonAlt());
        if (platform::Text* label = FirstText(button->gameObject())) label->fontSize = 24;
        bar->speedButtons[i] = button;
    }
    // Hangs on the parent rather than on the bar's own object, so hiding the bar would leave this
    // switch visible.
    platform::Button* automatic = MakeButton(parent, "Auto", "自动", {80, 44}, {0, 0}, UiPalette::ButtonAlt());
    AnchorToEdge(automatic->gameObject(), 1, -BattleFrame::TopRowFromTop);
    automatic->gameObject().GetComponent<platform::UiRect>()->SetAnchoredPosition({292, -BattleFrame::TopRowFromTop});
    if (platform::Text* label = FirstText(automatic->gameObject())) label->fontSize = 24;
    bar->autoButton = automatic;
    return bar;
}

}  // namespace game
