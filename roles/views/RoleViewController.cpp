/*
 * Turns tip requests for a hero into floating views. Both AddTip overloads feed one queue,
 * OnTipRepeat takes its front entry when the countdown runs out, and ShowTip builds the view from
 * a pooled object. AddTipOut goes straight to ShowTip and leaves queue and countdown alone. State
 * 1 selects the pop-up template and, where the hero has one, its anchor as the starting point.
 */
#include "roles/views/RoleViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/ObjectPool.h"
#include "platform/view/Camera.h"
#include "platform/view/WorldText.h"
#include "roles/Hero.h"
#include "roles/RoleTemplate.h"
#include "roles/views/RoleTipView.h"
#include "roles/views/RoleViews.h"

namespace game {

using platform::GameObject;

void RoleViewController::Awake() { _main = platform::Camera::main(); }

void RoleViewController::AddTip(int value, TipType type, int state, std::function<void()> callback) {
    if (value == 0) return;
    std::string msg;
    if (value < 0) {
        msg = "<color=red>" + std::to_string(value) + "</color>";
    } else if (state == 1) {
        msg = "<color=#00FF00>+" + std::to_string(value) + "</color>";
    } else {
        msg = "+" + std::to_string(value);
    }
    AddTip(msg, type, state, std::move(callback));
}

void RoleViewController::AddTip(const std::string& msg, TipType type, int state, std::function<void()> callback) {
    // With no live tip the remaining wait is dropped, so the next frame with t above 0 takes the
    // counter below 0 and shows the front entry.
    if (RoleTipView* current = _curTip.Get(); !current || current->IsDestroying()) _curTime = 0;
    tips.push_back(TipData{msg, type, state, std::move(callback)});
}

void RoleViewController::AddTipOut() { ShowTip(TipData{"", TipType::Back, 1, {}}); }

bool RoleViewController::OnTipRepeat(float t) {
    if (!BaseViewController::OnTipRepeat(t)) return false;
    _curTime -= t;
    // With 0.3 left and frames of 0.25, the first leaves 0.05 and the second, at -0.2, shows a
    // tip. The wait then restarts at the full Timer; the overshoot is not carried over.
    if (_curTime < 0) {
        // Copied, because erasing the front entry would leave a reference to it invalid.
        const TipData tip = tips.front();
        tips.erase(tips.begin());
        ShowTip(tip);
        _curTime = Timer;
    }
    return true;
}

platform::Vec3 RoleViewController::ScreenPoint(platform::Vec3 world) {
    if (!_main) _main = platform::Camera::main();
    const platform::Camera* camera = _main.Get();
    if (!camera) return world;
    const platform::Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y, 0};
}

platform::Vec3 RoleViewController::AboveName(platform::Vec3 at, const GameObject& tip) {
    Hero* hero = role.Get();
    GameObject* picture = hero ? hero->picture.Get() : nullptr;
    if (!picture) return at;
    const platform::Transform& card = picture->transform();
    platform::Vec3 nameTop = card.position() + platform::Vec3{0, NameBandTop * card.lossyScale().y, 0};
    // The name's letters stand a little above the band they are centred on.
    if (platform::WorldText* name = hero->nameText.Get())
        nameTop.y = std::max(nameTop.y, name->transform().position().y +
                                            NameLineHalf * std::fabs(name->transform().lossyScale().y));
    const float half = RoleTipView::Height * 0.5f * std::fabs(tip.transform().lossyScale().y);
    // Only ever raises the tip. At scale 1 half the height is 30, so a name top at screen y 400
    // puts the centre at 430 or higher.
    at.y = std::max(at.y, ScreenPoint(nameTop).y + half);
    return at;
}

RoleTipView* RoleViewController::ShowTip(const TipData& tip) {
    RoleViews::RegisterTemplates();
    const bool popUp = tip.state == 1;
    platform::Vec3 world = transform().position();
    if (popUp)
        if (Hero* hero = role.Get())
            if (GameObject* anchor = hero->add1Pos.Get()) world = anchor->transform().position();
    GameObject* object = platform::ObjectPool::Take(popUp ? PopTipPath : TipPath, UiMgr::Root());
    if (!object) return nullptr;
    object->transform().SetPosition(AboveName(ScreenPoint(world), *object));
    object->transform().SetAsLastSibling();
    RoleTipView* view = object->GetComponent<RoleTipView>();
    if (view) {
        view->SetViews(this, this);
        view->Init(tip, 0);
        _curTip = view;
    }
    // Also reached without a RoleTipView, so the object taken from the pool never stays on screen
    // for good.
    GameObject::Destroy(object, 1.0f);
    return view;
}

}  // namespace game
