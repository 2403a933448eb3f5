/*
 * Lets one advert request run at a time and passes its text answer to the screens waiting for it.
 * Request sets isOpen and gives the kind to the host or to the desktop panel; the answer comes
 * back through Callback, which clears isOpen and then shows a tip or calls Deliver. The receivers
 * sit in a static table, apart from the bridge object.
 */
#include "kit/advert/AndroidCall.h"

#include <array>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "kit/advert/AdvertView.h"
#include "kit/framework/TipView.h"

namespace game {

namespace {
// The callback may refer to its screen, so Deliver checks the owner's life before calling it.
struct Receiver {
    platform::WeakLife owner;
    std::function<void()> call;
};
// One slot for each AdReceiver value, indexed by its number; a new value needs a larger array.
std::array<Receiver, 4>& Receivers() {
    static std::array<Receiver, 4> receivers;
    return receivers;
}
void Deliver(AdReceiver which) {
    Receiver& r = Receivers()[static_cast<size_t>(which)];
    if (!platform::IsAlive(r.owner) || !r.call) return;
    auto call = r.call;  // the receiver may register again while it runs
    call();
}
}  // namespace

// On an unknown text `out` keeps its old value.
bool AndroidCall::ParseDesktopAnswer(std::string_view text, DesktopAnswer& out) {
    if (text == "ok") out = DesktopAnswer::Ok;
    else if (text == "fail") out = DesktopAnswer::Fail;
    else if (text == "error") out = DesktopAnswer::Error;
    else return false;
    return true;
}

std::string AndroidCall::DesktopAnswerText(int kind) {
    switch (desktopAnswer) {
        case DesktopAnswer::Fail: return "-1";
        case DesktopAnswer::Error: return "error: no advert to show";
        case DesktopAnswer::Ok: break;
    }
    // Kind 2 gives "2_reward", which Callback cuts back to "2".
    return std::to_string(kind) + "_reward";
}

void AndroidCall::Awake() {
    // The stand-in's advert panel is drawn on the bridge's own canvas, above the scene's interface.
    auto* canvas = gameObject().AddComponent<platform::Canvas>();
    canvas->referenceResolution = {720, 1280};
    canvas->sortingOrder = 900;
}

bool AndroidCall::Request(int kind) {
    if (isOpen) return false;
    // Set before the advert is asked for: an answer may arrive during the call, and setting the
    // flag afterwards would leave the request open.
    isOpen = true;
    platform::Log::Info("OnRewardAd " + std::to_string(kind));
    if (host) host("OnRewardAd", kind);
    else ShowDesktopAdvert(kind);
    return true;
}

void AndroidCall::ShowDesktopAdvert(int kind) {
    AndroidCall* bridge = GetMe();
    platform::GameObject* panel =
        bridge ? platform::Prefabs::Instantiate("Prefabs/Ui/AdvertView", &bridge->transform()) : nullptr;
    AdvertView* view = panel ? panel->GetComponent<AdvertView>() : nullptr;
    if (!view) {
        // No panel to show: answer at once, so the request does not stay open.
        if (bridge) bridge->Callback("error: no advert panel");
        else isOpen = false;
        return;
    }
    view->Play(kind, desktopSeconds, DesktopAnswerText(kind));
}

void AndroidCall::Callback(const std::string& msg) {
    platform::Log::Info("bbbbbbbbbbb:" + msg);
    // Cleared before the receivers run, so one of them can ask for the next advert at once.
    isOpen = false;
    if (msg == "-1") {
        TipView::CreateTipNoClass("广告获取失败，请检查网络连接");
        return;
    }
    if (msg.find("error") != std::string::npos) {
        TipView::CreateTipNoClass("广告获取失败");
        return;
    }
    // "1_reward" gives "1". Without an underscore find returns npos and the whole text is taken,
    // so a bare "1" works too. Other kinds reach no receiver.
    const std::string kind = msg.substr(0, msg.find('_'));
    if (kind == "0") {
        Deliver(AdReceiver::Mall);
    } else if (kind == "1") {
        Deliver(AdReceiver::BattleScene);
    } else if (kind == "2") {
        // Each delivery checks its own owner, so a panel that is closed is passed over and the
        // other still gets the result.
        Deliver(AdReceiver::RewardPanel);
        Deliver(AdReceiver::ResultPanel);
    }
}

void AndroidCall::SetReceiver(AdReceiver which, const platform::WeakLife& owner, std::function<void()> adCallback) {
    Receivers()[static_cast<size_t>(which)] = {owner, std::move(adCallback)};
}

void AndroidCall::ClearReceivers() { Receivers().fill({}); }

}  // namespace game
