/*
 * Closes pop-up panels through a button found by name, and builds and runs the confirmation box on
 * the same base. MessageBox::Create instantiates the template and then calls Init, which can only
 * attach the answers to buttons that OnInit has already found. The box's two answers are separate
 * from the inherited `callback`: its buttons destroy the box themselves and do not go through
 * Close().
 */
#include "kit/framework/UiBasePop.h"

#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

void UiBasePop::Awake() {
    // Comes before the search for "Close", so a panel without such an object is still set up.
    OnInit();
    GameObject* close = FindDeep(gameObject(), "Close");
    if (!close) return;
    if (auto* button = close->GetComponent<platform::Button>())
        button->onClick.AddListener(Life(), [this] { Close(); });
}

void UiBasePop::Close() {
    // The callback runs while the panel is not yet marked for destruction, the reverse of the
    // order in MessageBox's buttons.
    if (callback) callback();
    GameObject::Destroy(&gameObject());
}

// ---- MessageBox -------------------------------------------------------------------------------

void MessageBox::OnInit() {
    if (GameObject* o = FindDeep(gameObject(), "Msg")) text = platform::Ref<platform::Text>(o->GetComponent<platform::Text>());
    if (GameObject* o = FindDeep(gameObject(), "Enter")) enter = platform::Ref<platform::Button>(o->GetComponent<platform::Button>());
    if (GameObject* o = FindDeep(gameObject(), "Cancel")) cancel = platform::Ref<platform::Button>(o->GetComponent<platform::Button>());
}

void MessageBox::Init(const std::string& msg, std::function<void()> callback1, std::function<void()> callback2) {
    if (text) text->text = msg;
    if (enter) {
        // Calling Init again replaces the answer; without this, one click would run the old
        // callback as well as the new one.
        enter->onClick.RemoveAllListeners();
        enter->onClick.AddListener(Life(), [this, cb = std::move(callback1)] {
            // Destroy only marks the box until the end-of-frame sweep, so `cb` can still run on
            // the next line. Because the mark comes first, a callback that asks OpenPanels for
            // open panels no longer gets this box.
            GameObject::Destroy(&gameObject());
            if (cb) cb();
        });
    }
    if (cancel) {
        cancel->onClick.RemoveAllListeners();
        cancel->onClick.AddListener(Life(), [this, cb = std::move(callback2)] {
            GameObject::Destroy(&gameObject());
            if (cb) cb();
        });
    }
}

MessageBox* MessageBox::Create(const std::string& msg, std::function<void()> callback1,
                               std::function<void()> callback2) {
    GameObject* object = platform::Prefabs::Instantiate("Prefabs/Ui/MessageBox", UiMgr::Root());
    MessageBox* box = object ? object->GetComponent<MessageBox>() : nullptr;
    if (box) box->Init(msg, std::move(callback1), std::move(callback2));
    return box;
}

GameObject* MessageBox::BuildTemplate(platform::Transform* parent) {
    GameObject* root = BuildLayout(parent, "MessageBox");
    root->AddComponent<MessageBox>();
    return root;
}

GameObject* MessageBox::BuildLayout(platform::Transform* parent, const char* name) {
    GameObject* root = MakeFill(parent, name);
    platform::Image* back = MakeBackdrop(&root->transform());
    platform::Image* box = MakeImage(&back->transform(), "Box", {580, 360}, {0, 40}, UiPalette::Panel());
    box->gameObject().AddComponent<ClickNull>();
    AddOpenAnimation(box->gameObject());
    platform::Text* msg = MakeText(&box->transform(), "Msg", "", {520, 200}, {0, 50}, 32);
    msg->wrap = true;
    // OnInit looks these names up, so they must match there. Offsets of -130 and 130 with a width
    // of 200 leave a gap of 60 between the buttons.
    MakeButton(&box->transform(), "Enter", "确定", {200, 80}, {-130, -110});
    MakeButton(&box->transform(), "Cancel", "取消", {200, 80}, {130, -110}, UiPalette::ButtonAlt());
    return root;
}

}  // namespace game
