/*
 * Turns a press of Escape or the phone's back button into at most one action. Update hands each
 * matching key event of the frame to Press, which first gives way to a busy loading curtain or an
 * open dialogue, then lets CloseTopPanel search the interface root's children, and only if that
 * returns false decides by the active scene's name. True means the press was used up, so the order
 * of the checks decides what wins.
 */
#include "app/BackKey.h"

#include "frame/GameMgr.h"
#include "kit/advert/AdvertView.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/BaseUi.h"
#include "kit/framework/OpenPanels.h"
#include "kit/framework/TagDes.h"
#include "kit/framework/UiBasePop.h"
#include "kit/framework/UiKit.h"
#include "kit/loading/GuideView.h"
#include "kit/loading/LoadingView.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Button.h"
#include "platform/SceneManager.h"
#include "ui/battle/BottomView.h"
#include "ui/battle/display/RoleShower.h"
#include "ui/battle/result/ContinueView.h"
#include "ui/battle/result/MessageBoxFight.h"
#include "ui/battle/result/WinView.h"
#include "ui/battle/report/ReportView.h"
#include "ui/battle/levelup/Upgrade1View.h"

namespace game::app {

using platform::GameObject;

void BackKey::Update(float) {
    platform::Engine* engine = platform::Engine::Instance();
    if (!engine) return;
    for (const platform::InputEvent& e : engine->input().frameEvents())
        if (e.kind == platform::InputEvent::Kind::Key && (e.key == Escape || e.key == AndroidBack)) Press();
}

BackKey* BackKey::Create() {
    GameObject* object = GameObject::Create("BackKey");
    GameObject::DontDestroyOnLoad(object);
    return object->AddComponent<BackKey>();
}

bool BackKey::CloseTopPanel() {
    platform::Transform* root = UiMgr::Root();
    if (!root) return false;
    // From the top of the interface down: the first panel that can close closes; one that must be answered
    // stops the key.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        GameObject& panel = root->GetChild(i)->gameObject();
        // A panel already marked for destruction can still be listed under the root; without this
        // test a second press in the same frame would be spent on it again.
        if (!panel.activeSelf() || panel.IsDestroying()) continue;
        // Nothing closes here, but true keeps Press from going on to the pause menu or the quit
        // question.
        if (panel.GetComponent<WinView>() || panel.GetComponent<MessageBox_fight>() || panel.GetComponent<AdvertView>())
            return true;
        if (auto* box = panel.GetComponent<MessageBox>()) {
            // The box is answered through its own cancel button, so that button's listeners run. A
            // box without one stays open and still uses up the press.
            if (platform::Button* cancel = box->cancel.Get()) cancel->onClick.Invoke();
            return true;
        }
        if (auto* menu = panel.GetComponent<ContinueView>()) {
            menu->Back();
            return true;
        }
        if (auto* level = panel.GetComponent<Upgrade1View>()) {
            GameObject::Destroy(&level->gameObject());
            return true;
        }
        if (auto* pop = panel.GetComponent<UiBasePop>()) {
            pop->Close();
            return true;
        }
        if (panel.GetComponent<TagDes>() || panel.GetComponent<Guide1View>()) {
            if (panel.GetComponent<Guide1View>()) Guide1View::Skip();
            else GameObject::Destroy(&panel);
            return true;
        }
        // Being under the root does not mean being open for this panel and the next, so a closed
        // one falls through and the search goes on.
        if (auto* report = panel.GetComponent<ReportView>(); report && report->IsOpen()) {
            report->Close();
            return true;
        }
        if (auto* shower = panel.GetComponent<RoleShower>(); shower && shower->IsOpen()) {
            shower->Close();
            return true;
        }
        if (auto* bar = panel.GetComponent<BottomView>(); bar && bar->IsSelect() && !BottomView::isNotClick) {
            bar->Clear();
            return true;
        }
        // Last resort for panels of other types. The name alone is not enough, as plain
        // backgrounds are called "Back" too; the component must be there.
        if (GameObject* back = FindDeep(panel, "Back"))
            if (auto* close = back->GetComponent<BackClickClose>()) {
                close->OnClose();
                return true;
            }
    }
    return false;
}

bool BackKey::Press() {
    if (const LoadingView* curtain = LoadingView::GetMe(); curtain && curtain->IsBusy()) return false;
    if (OpenPanels::Find<GuideView>()) return false;  // a dialogue goes on with taps
    if (CloseTopPanel()) return true;
    const std::string scene = platform::Engine::Get().scenes().active().name();
    if (scene == "Fight") {
        const GameMgr* game = GameMgr::Existing();
        BottomView* bar = BottomView::GetMe();
        if (!bar || (game && game->isPause)) return false;
        bar->OnClose();
        return true;
    }
    if (scene == "Main") {
        MessageBox::Create(QuitQuestion, [] {
            // The engine is looked up when the answer arrives, not captured when the question is
            // asked.
            if (platform::Engine* engine = platform::Engine::Instance()) engine->Quit();
        });
        return true;
    }
    return false;
}

}  // namespace game::app
