/*
 * Plays a timed panel in place of a real advert and reports one answer to AndroidCall. Play stores
 * the answer text and starts Countdown, which ends in Answer; OnDestroy covers a panel that goes
 * away earlier. Both endings check and set _answered, so a request is closed once.
 */
#include "kit/advert/AdvertView.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "kit/advert/AndroidCall.h"
#include "kit/framework/BackClick.h"
#include "kit/framework/MyButton.h"
#include "kit/framework/UiKit.h"

namespace game {

using platform::GameObject;

void AdvertView::Play(int kind, float seconds, std::string answer) {
    _answer = std::move(answer);
    _playing = true;
    if (GameObject* o = FindDeep(gameObject(), "Kind"))
        if (auto* label = o->GetComponent<platform::Text>()) label->text = "奖励广告 · " + std::to_string(kind);
    StartCoroutine(Countdown(seconds));
}

platform::Coroutine AdvertView::Countdown(float seconds) {
    // The label is looked up once by name. When it is missing the countdown still runs, so the
    // answer does not depend on the text.
    GameObject* o = FindDeep(gameObject(), "Time");
    TimeText* label = o ? o->GetComponent<TimeText>() : nullptr;
    float left = seconds;
    while (left > 0) {
        // Rounded up, so the last part of a second still shows 1: with 2.5 seconds the label reads
        // 3, 2, 1 and the waits are 1, 1 and 0.5.
        if (label) label->SetText(std::to_string(int(std::ceil(left))));
        const float step = std::min(left, 1.0f);
        co_await platform::Seconds{step};
        left -= step;
    }
    if (label) label->SetText(std::nullopt);
    Answer();
}

void AdvertView::Answer() {
    if (_answered) return;
    // Set before Destroy, so that OnDestroy does not take this for an early closing. Without a
    // bridge Callback cannot clear isOpen, so the flag is cleared here directly.
    _answered = true;
    GameObject::Destroy(&gameObject());
    if (AndroidCall* bridge = AndroidCall::Existing()) bridge->Callback(_answer);
    else AndroidCall::isOpen = false;
}

// A panel that was not played, or has answered, leaves isOpen alone: by then the flag may belong
// to a newer request.
void AdvertView::OnDestroy() {
    // Closed before the countdown ended (the program is closing): the request is over all the same.
    if (_playing && !_answered) {
        _answered = true;
        platform::Log::Info("bbbbbbbbbbb:error: advert closed");
        AndroidCall::isOpen = false;
    }
}

GameObject* AdvertView::BuildTemplate(platform::Transform* parent) {
    GameObject* root = MakeFill(parent, "AdvertView");
    MakeBackdrop(&root->transform());
    platform::Image* box = MakeImage(&root->transform(), "Box", {620, 760}, {0, 0}, platform::Color::Rgb(0x3B2F5C));
    box->gameObject().AddComponent<ClickNull>();
    MakeText(&box->transform(), "Kind", "奖励广告", {560, 60}, {0, 320}, 34, UiPalette::Title());
    MakeImage(&box->transform(), "Screen", {540, 460}, {0, 40}, platform::Color::Rgb(0x5E4FA2))->raycastTarget = false;
    MakeText(&box->transform(), "Ad", "广告播放中…", {500, 80}, {0, 40}, 40, UiPalette::Body());
    platform::Text* time = MakeText(&box->transform(), "Time", "", {200, 80}, {0, -280}, 48, UiPalette::Title());
    // Countdown finds this label by the name "Time" and needs its TimeText; Play finds the heading
    // by "Kind".
    time->gameObject().AddComponent<TimeText>("0");
    root->AddComponent<AdvertView>();
    return root;
}

}  // namespace game
