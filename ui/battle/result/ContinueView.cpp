/*
 * Runs the pause menu from its creation to the release of the battle. CreateContinueView makes the
 * panel and calls Init, which blocks the battle; from then on the block belongs to the menu, and
 * OnDestroy lifts it whichever way the menu closes. The exception is GiveUp: its flag tells
 * OnDestroy to leave the block in place for the result panel.
 */
#include "ui/battle/result/ContinueView.h"

#include "frame/GameMgr.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/battle/result/BattleBlock.h"
#include "ui/battle/result/WinView.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/TipView.h"
#include "kit/framework/UiBasePop.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

ContinueView* TipView::CreateContinueView() {
    GameObject* object = CreateUnderRoot("Prefabs/Ui/Continue");
    ContinueView* view = object ? object->GetComponent<ContinueView>() : nullptr;
    // Without the component there is no Init, so a menu that could not be made never leaves the
    // battle blocked.
    if (view) view->Init();
    return view;
}

void ContinueView::Awake() {
    GameObject& self = gameObject();
    button1 = FindDeepComponent<platform::Button>(self, "Button1");
    button2 = FindDeepComponent<platform::Button>(self, "Button2");
    button3 = FindDeepComponent<platform::Button>(self, "Button3");
    _close = FindDeepComponent<BackClickClose>(self, "Back");
    // Giving up ends the run: the player confirms it first.
    if (platform::Button* b = button1.Get())
        b->onClick.AddListener(Life(), [this] {
            // The question may outlast the menu, so its callback holds a reference and checks it
            // instead of using a bare pointer.
            MessageBox::Create(GiveUpQuestion, [self = Ref<ContinueView>(this)] {
                if (ContinueView* menu = self.Get()) menu->GiveUp();
            });
        });
    if (platform::Button* b = button2.Get()) b->onClick.AddListener(Life(), [this] { Back(); });
    // The menu stays open under the settings, and so the battle stays blocked.
    if (platform::Button* b = button3.Get()) b->onClick.AddListener(Life(), [] { TipView::CreateSettingView(); });
}

void ContinueView::Init() { BlockBattle(true); }

WinView* ContinueView::GiveUp() {
    // A second call returns null, so two confirmations cannot open two result panels.
    if (_gaveUp) return nullptr;
    _gaveUp = true;
    // The lines below still use this object's members, so they count on the destruction taking
    // effect only after this method has returned.
    GameObject::Destroy(&gameObject());
    GameObject* panel = platform::Prefabs::Instantiate("Prefabs/Ui/Win", UiMgr::Root());
    WinView* view = panel ? panel->GetComponent<WinView>() : nullptr;
    if (!view) {
        // Without a result panel nothing would release the battle: this menu's going does.
        _gaveUp = false;
        return nullptr;
    }
    view->Init(0);
    return view;
}

// Without the closing component the menu is destroyed directly, with no animation.
void ContinueView::Back() {
    if (BackClickClose* close = _close.Get())
        close->OnClose();
    else
        GameObject::Destroy(&gameObject());
}

void ContinueView::OnDestroy() {
    // With no game manager the whole call is skipped, so the tap flag stays unchanged too.
    if (!_gaveUp && GameMgr::Existing()) BlockBattle(false);
}

// The button names must match those Awake looks for; they do not follow the order on screen, where
// Button1 is the lowest.
GameObject* ContinueView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "Continue");
    platform::Image* back = MakeBackdrop(&root->transform());
    back->gameObject().AddComponent<BackClickClose>();
    platform::Image* box = MakeImage(&back->transform(), "Box", {520, 560}, {0, 40}, UiPalette::Panel());
    box->gameObject().AddComponent<ClickNull>();
    AddOpenAnimation(box->gameObject());
    platform::Transform* t = &box->transform();
    MakeText(t, "Title", "暂停", {400, 70}, {0, 200}, 44, UiPalette::Title());
    MakeButton(t, "Button2", "继续战斗", {320, 90}, {0, 80});
    MakeButton(t, "Button3", "设置", {320, 90}, {0, -40}, UiPalette::ButtonAlt());
    MakeButton(t, "Button1", "放弃", {320, 90}, {0, -160}, platform::Color::Rgb(0xB5533C));
    root->AddComponent<ContinueView>();
    return root;
}

}  // namespace game
