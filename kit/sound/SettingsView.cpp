/*
 * Builds the settings panel and keeps the game's SettingData in step with its controls.
 * BuildTemplate makes the object tree; OnInit finds the controls again by their object names,
 * fills them and adds the listeners, so a name changed in one must change in the other. The
 * listeners write straight into the settings object in memory, and OnDestroy saves it in one go.
 * Adapter and AdapterSize need no panel: they fit the camera and the canvas to the shape of the
 * screen.
 */
#include "kit/sound/SettingsView.h"

#include <cmath>

#include "data/profile/ProfileStore.h"
#include "data/profile/SaveData.h"
#include "data/profile/SettingData.h"
#include "frame/GameMgr.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"
#include "platform/view/Camera.h"
#include "platform/view/Screen.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/Language.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiKit.h"
#include "kit/sound/MusicMgr.h"

namespace game {

using platform::GameObject;

namespace {
// Looked up afresh on each use, so no listener holds a settings pointer that could outlive its
// owner. Null without a GameMgr or settings.
data::SettingData* EditableSettings() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr && mgr->settings ? mgr->settings.get() : nullptr;
}

// Gives an empty Ref when the object or the component is missing, so callers test the result and a
// layout may leave a control out.
template <class T>
platform::Ref<T> Part(GameObject& root, const std::string& name) {
    GameObject* o = FindDeep(root, name);
    return platform::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}
}  // namespace

void SettingsView::OnInit() {
    music = Part<platform::Slider>(gameObject(), "Music");
    sound = Part<platform::Slider>(gameObject(), "Sound");
    moveMode = Part<platform::Toggle>(gameObject(), "MoveMode");
    idleMode = Part<platform::Toggle>(gameObject(), "IdleMode");
    // The language and credits buttons are wired before the settings check below, so they work
    // even when there are no settings to edit.
    if (auto language = Part<platform::Button>(gameObject(), "Language"))
        language->onClick.AddListener(Life(), [this] { SwitchLanguage(); });
    if (auto credits = Part<platform::Button>(gameObject(), "Credits"))
        credits->onClick.AddListener(Life(), [] { TipView::CreateTagDes("制作", Credits()); });
    data::SettingData* settings = EditableSettings();
    if (!settings) return;
    if (music) {
        // Set without notifying, because showing the stored value is not a change made by the
        // player. The same holds for the other slider and the toggles.
        music->SetValueWithoutNotify(settings->music);
        music->onValueChanged.AddListener(Life(), [](float v) {
            if (auto* s = EditableSettings()) s->music = v;
            // The music player takes its volume from the settings only when a piece starts, so the
            // one now playing has to be told here.
            if (MusicMgr* m = MusicMgr::GetMe(); m && m->audioSource) m->audioSource->SetVolume(v);
        });
    }
    if (sound) {
        sound->SetValueWithoutNotify(settings->sound);
        sound->onValueChanged.AddListener(Life(), [](float v) {
            if (auto* s = EditableSettings()) s->sound = v;
            if (MusicMgr* m = MusicMgr::GetMe(); m && m->soundSource) m->soundSource->SetVolume(v);
        });
    }
    if (moveMode) {
        moveMode->SetIsOnWithoutNotify(settings->moveMode);
        moveMode->onValueChanged.AddListener(Life(), [](bool on) {
            if (auto* s = EditableSettings()) s->moveMode = on;
        });
    }
    if (idleMode) {
        idleMode->SetIsOnWithoutNotify(settings->idleMode);
        idleMode->onValueChanged.AddListener(Life(), [](bool on) {
            if (auto* s = EditableSettings()) s->idleMode = on;
        });
    }
    // The battle's speed: the battle screen's speed bar follows what is chosen here.
    for (const int speed : data::SettingData::kSpeeds) {
        auto button = Part<platform::Button>(gameObject(), "Speed" + std::to_string(speed));
        if (!button) continue;
        speedButtons.push_back(button);
        // Captures the speed by value, since the loop variable is gone by the time of the click.
        // ShowSpeed then recolours the whole row, which also puts out the button lit before.
        button->onClick.AddListener(Life(), [this, speed] {
            if (auto* s = EditableSettings()) s->battleSpeed = speed;
            ShowSpeed();
        });
    }
    ShowSpeed();
}

// Pairs buttons with speeds by position, so speedButtons must hold one button per entry of kSpeeds
// in the same order. The stored speed goes through ValidSpeed before it is compared; without
// settings, speed 1 counts as chosen.
void SettingsView::ShowSpeed() {
    const data::SettingData* settings = EditableSettings();
    const int chosen = settings ? data::SettingData::ValidSpeed(settings->battleSpeed) : 1;
    for (size_t i = 0; i < speedButtons.size() && i < std::size(data::SettingData::kSpeeds); ++i)
        if (platform::Button* button = speedButtons[i].Get())
            if (auto* face = button->gameObject().GetComponent<platform::Image>())
                face->color = data::SettingData::kSpeeds[i] == chosen ? UiPalette::Button() : UiPalette::ButtonAlt();
}

std::string SettingsView::LanguageLabel() { return Language::Current() == Language::English ? "English" : "中文"; }

std::string SettingsView::Credits() {
    return "Role, enemy and artifact pictures: Game Icons (game-icons.net) by Lorc, Delapouite and the other "
           "Game Icons authors, under the Creative Commons Attribution 3.0 licence (CC BY 3.0, "
           "creativecommons.org/licenses/by/3.0); taken from the npm package @iconify-json/game-icons, "
           "rasterised, tinted and framed by Wallkeeper.";
}

// The order matters: the next language is worked out before Apply changes the current one, and the
// label is read after it, so LanguageLabel already names the new language. Without settings the
// switch still happens but is not stored.
void SettingsView::SwitchLanguage() {
    const std::string next = Language::Current() == Language::English ? Language::Chinese : Language::English;
    if (data::SettingData* settings = EditableSettings()) settings->language = next;
    Language::Apply(next);
    if (auto language = Part<platform::Button>(gameObject(), "Language"))
        if (platform::Text* label = FirstText(language->gameObject())) label->text = LanguageLabel();
}

// The listeners change the settings in memory only, so dragging a slider does not write to storage
// at every step; this writes the final values once.
void SettingsView::OnDestroy() {
    if (data::SettingData* settings = EditableSettings())
        data::SaveData::Save(*settings, data::ProfileStore::kSettingsKey);
}

// The reference shape is 9:16, where w / h is 0.5625 and both formulas give 12. A wider screen
// divides 6.75 by the ratio: 1440 by 1080 gives 5.06, so 5. A narrower one multiplies 21.33 by it:
// 1080 by 2400 gives 9.6, so 10. Sizes of zero or less give 12.
float SettingsView::AdapterSize(int w, int h) {
    if (w <= 0 || h <= 0) return 12;
    const float a = float(w) / float(h);
    const float b = a > 0.5625f ? 6.75f / a : 21.333334f / (float(h) / float(w));
    return std::nearbyint(b);  // halves to even (the default rounding mode)
}

float SettingsView::Adapter() {
    const auto screen = platform::Screen::size();
    // A height of 0 is taken as the reference shape, which agrees with the 12 that AdapterSize
    // returns for it.
    const float a = screen.h > 0 ? float(screen.w) / float(screen.h) : 0.5625f;
    if (GameObject* root = GameObject::Find("Canvas"))
        if (auto* canvas = root->GetComponent<platform::Canvas>()) {
            // All or nothing: 1 for screens wider than 9:16, 0 for 9:16 and narrower. This is the
            // same threshold as in AdapterSize, so change both together.
            canvas->matchWidthOrHeight = a > 0.5625f ? 1.0f : 0.0f;
            canvas->Refresh();
        }
    const float size = AdapterSize(screen.w, screen.h);
    if (platform::Camera* camera = platform::Camera::main()) {
        camera->orthographicSize = size;
        // The orthographic size is half the height of the view, so lowering the camera by the
        // difference keeps the bottom edge where it was at size 12. Size 10 moves it down by 2.
        camera->transform().localPosition.y -= 12 - size;
    }
    return size;
}

namespace {
// The background image carries the slider itself, and its name is the one OnInit searches for. The
// fill starts with no width and, like the handle, is handed to the slider as a rect.
platform::Slider* MakeSlider(platform::Transform* parent, const std::string& name, platform::Vec2 position) {
    platform::Image* back = MakeImage(parent, name, {380, 24}, position, platform::Color::Rgb(0x1B2230));
    auto* slider = back->gameObject().AddComponent<platform::Slider>();
    GameObject* area = MakeFill(&back->transform(), "Area");
    platform::Image* fill = MakeImage(&area->transform(), "Fill", {0, 24}, {0, 0}, UiPalette::Button());
    fill->raycastTarget = false;
    platform::Image* handle = MakeImage(&area->transform(), "Handle", {36, 48}, {0, 0}, UiPalette::Body());
    slider->fillRect = platform::Ref<platform::UiRect>(fill->GetComponent<platform::UiRect>());
    slider->handleRect = platform::Ref<platform::UiRect>(handle->GetComponent<platform::UiRect>());
    slider->targetGraphic = platform::Ref<platform::Graphic>(handle);
    return slider;
}

// The Toggle sits on the row, not on the box, so the object found by `name` is the one with the
// component. The check is the toggle's graphic and the box its target.
platform::Toggle* MakeToggle(platform::Transform* parent, const std::string& name, const std::string& label,
                             platform::Vec2 position) {
    GameObject* row = MakeRect(parent, name, {440, 60}, position);
    platform::Image* box = MakeImage(&row->transform(), "Box", {52, 52}, {-194, 0}, platform::Color::Rgb(0x1B2230));
    box->raycastTarget = true;
    platform::Image* check = MakeImage(&box->transform(), "Check", {32, 32}, {0, 0}, UiPalette::Button());
    check->raycastTarget = false;
    MakeText(&row->transform(), "Label", label, {360, 60}, {50, 0}, 30, UiPalette::Body(), platform::HAlign::Left);
    auto* toggle = row->AddComponent<platform::Toggle>();
    toggle->targetGraphic = platform::Ref<platform::Graphic>(box);
    toggle->graphic = platform::Ref<platform::Graphic>(check);
    // The whole row takes the tap.
    auto* hit = row->AddComponent<platform::Image>();
    // A clear image is not seen, but it gives the row a graphic of its own to be hit.
    hit->color = platform::Color::Clear();
    return toggle;
}
}  // namespace

// The names "Music", "Sound", "MoveMode", "IdleMode", "Language", "Credits" and "Speed" plus a
// number are what OnInit looks for.
GameObject* SettingsView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "SettingsView");
    MakeBackdrop(&root->transform());
    platform::Image* box = MakeImage(&root->transform(), "Box", {600, 860}, {0, 40}, UiPalette::Panel());
    box->gameObject().AddComponent<ClickNull>();
    AddOpenAnimation(box->gameObject());
    platform::Transform* t = &box->transform();
    MakeText(t, "Title", "设置", {400, 60}, {0, 370}, 40, UiPalette::Title());
    MakeText(t, "MusicLabel", "音乐", {120, 50}, {-220, 270}, 30);
    MakeSlider(t, "Music", {50, 270});
    MakeText(t, "SoundLabel", "音效", {120, 50}, {-220, 180}, 30);
    MakeSlider(t, "Sound", {50, 180});
    MakeToggle(t, "MoveMode", "移动模式", {0, 80});
    MakeToggle(t, "IdleMode", "挂机模式", {0, 0});
    MakeText(t, "SpeedLabel", "战斗速度", {160, 44}, {-190, -80}, 30);
    for (size_t i = 0; i < std::size(data::SettingData::kSpeeds); ++i) {
        const int speed = data::SettingData::kSpeeds[i];
        // Buttons are 80 wide and placed 96 apart, at x -30, 66, 162 and so on, which leaves gaps
        // of 16. All start in the unlit colour until ShowSpeed lights one.
        MakeButton(t, "Speed" + std::to_string(speed), "×" + std::to_string(speed), {80, 44},
                   {-30 + 96 * static_cast<float>(i), -80}, UiPalette::ButtonAlt());
    }
    // The language switches every text at once; the credits name the art's authors and its licence.
    MakeText(t, "LanguageLabel", "语言", {120, 50}, {-220, -165}, 30);
    MakeButton(t, "Language", LanguageLabel(), {300, 70}, {60, -165});
    MakeButton(t, "Credits", "制作", {300, 70}, {60, -255});
    MakeButton(t, "Close", "关闭", {220, 80}, {0, -350});
    // Added last, when the children that OnInit looks up are in place.
    root->AddComponent<SettingsView>();
    return root;
}

}  // namespace game
