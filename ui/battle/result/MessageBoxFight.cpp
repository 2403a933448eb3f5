/*
 * Drives a two-button box shown over a battle, from building its template to releasing the battle
 * when it goes. Init sets the message and rebinds both buttons. Cancel, or a confirm with a
 * non-zero isClose, unblocks the battle and destroys the box at once; any other confirm only
 * raises _waitClose, and Update then polls closeWhen until it allows the same release.
 */
#include "ui/battle/result/MessageBoxFight.h"

#include "data/DataMgr.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/result/WinView.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;
using platform::Ref;

void MessageBox_fight::OnInit() {
    text = FindDeepComponent<platform::Text>(gameObject(), "Msg");
    enter = FindDeepComponent<platform::Button>(gameObject(), "Enter");
    cancel = FindDeepComponent<platform::Button>(gameObject(), "Cancel");
    callback = [] { BlockBattle(false); };
}

void MessageBox_fight::Awake() {
    UiBasePop::Awake();
    StartCoroutine(BlockNextFrame(Ref<MessageBox_fight>(this)));
}

platform::Coroutine MessageBox_fight::BlockNextFrame(Ref<MessageBox_fight> self) {
    co_await platform::NextFrame{};
    // The box may be destroyed during the one-frame wait. Blocking then would leave the battle
    // blocked with no box to release it.
    if (self) BlockBattle(true);
}

void MessageBox_fight::Init(const std::string& msg, std::function<void()> callback1, std::function<void()> callback2,
                            int isClose) {
    // Bracketed words ("[城墙]") are drawn as the coloured words of the text table, as in every description.
    if (text) text->text = data::DataMgr::GetTransText(msg);
    _waitClose = false;
    closeWhen = [] {
        const Scene* scene = Scene::GetMe();
        // A missing scene answers false, so the box stays open.
        return scene && !scene->isOver;
    };
    if (enter) {
        // Old listeners go first, otherwise a second Init would make one tap run both the old and
        // new callbacks.
        enter->onClick.RemoveAllListeners();
        enter->onClick.AddListener(Life(), [this, close = isClose != 0, cb = std::move(callback1)] {
            if (close) {
                GameObject::Destroy(&gameObject());
                BlockBattle(false);
            } else {
                _waitClose = true;
            }
            if (cb) cb();
        });
    }
    if (cancel) {
        cancel->onClick.RemoveAllListeners();
        cancel->onClick.AddListener(Life(), [this, cb = std::move(callback2)] {
            BlockBattle(false);
            GameObject::Destroy(&gameObject());
            if (cb) cb();
        });
    }
}

void MessageBox_fight::Update(float) {
    if (!_waitClose || !closeWhen || !closeWhen()) return;
    // Cleared first, so a later Update stops at the guard above.
    _waitClose = false;
    BlockBattle(false);
    GameObject::Destroy(&gameObject());
}

GameObject* MessageBox_fight::BuildTemplate(platform::Transform* parent) {
    // The same box as the menu's confirmation, under its own name and behaviour.
    GameObject* root = MessageBox::BuildLayout(parent, "MessageBox2");
    root->AddComponent<MessageBox_fight>();
    return root;
}

}  // namespace game
