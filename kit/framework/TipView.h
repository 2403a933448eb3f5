#pragma once
// Floating tips, and the class operations that open the shared panels.
//
// A TipView instance is a floating tip (a number over a role, as the role views show them): Init starts it, its
// tick runs the animation after the start delay and destroys it when the animation is over.
//
// The class operations open panels under the interface root: a short message that disappears after
// a second, a description panel, the settings panel, the stage dialogue and the tutorial pages.
// Panels of other screens are opened by their own classes through CreateUnderRoot. The battle's level-up
// view, pause menu and reward description are opened from here too, but as battle panels they are defined
// beside those panels (ui/battle/levelup, ui/battle/result), so this layer does not include battle code.
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "kit/framework/BaseUi.h"

namespace platform {
class Animator;
class Image;
class Text;
}  // namespace platform

namespace game::data {
struct RewardItemData;
}

namespace game {

class TagDes;
class Upgrade1View;
class ContinueView;
class RewardDes;
class SettingsView;
class GuideView;
class Guide1View;

class TipView : public BaseUi {
    WK_CLASS_NAME(TipView)

public:
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Animator> animator;

    // Timer 0, the message shown, the animation held back until `start` seconds have passed.
    void Init(const TipData& data, float start);
    bool Loop(float t) override;
    // The timer and times back at 0.
    void OnReuse() override;

    [[nodiscard]] float timer() const { return _timer; }
    [[nodiscard]] float endTime() const { return _endTime; }

    // ---- Class operations ----

    // Instantiates a template under the interface root; null (logged) when it cannot be built.
    static platform::GameObject* CreateUnderRoot(const std::string& path);
    // "Prefabs/Ui/TipView" with msg as its first label, destroyed after 1 second.
    static platform::GameObject* CreateTipNoClass(const std::string& msg);
    // "Prefabs/Ui/TagDes" filled from the DesData row `id` (title: its name; body: its text after
    // substitution). Null, logged, when there is no such row.
    static TagDes* CreateTagDes(const std::string& id);
    static TagDes* CreateTagDes(const std::string& title, const std::string& des);
    // Makes a click on `label` open the description `id`: through the button the label sits in, or a
    // button of the label's own when it sits in none. Listens for as long as `life` lasts.
    static void DescribeOnClick(platform::Text* label, const platform::WeakLife& life, const char* id);
    // The settings panel "Prefabs/Ui/SettingsView".
    static SettingsView* CreateSettingView();
    // The stage dialogue "Prefabs/Ui/Guide", started at the line `key`.
    static GuideView* CreateGuideView(const std::string& key);
    // Tutorial page k (1 to 6); nothing for other k.
    static Guide1View* CreateGuide1View(int k);
    // The board level-up view "Prefabs/Ui/Upgrade 1", initialised (defined in ui/battle/levelup).
    static Upgrade1View* CreateUpgrade1View();
    // The battle's pause menu "Prefabs/Ui/Continue", initialised (defined in ui/battle/result).
    static ContinueView* CreateContinueView();
    // The reward description "Prefabs/Ui/RewardDes" of `data` (defined in ui/battle/result).
    static RewardDes* CreateRewardDes(const data::RewardItemData& data, const std::string& title, int count, int star);

    // The template of CreateTipNoClass.
    static platform::GameObject* BuildTipTemplate(platform::Transform* parent);

protected:
    float _timer = 0;
    float _startTime = 0;
    float _endTime = 0;
};

}  // namespace game
