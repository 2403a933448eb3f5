/*
 * Plays one sound on press and another on release without letting them overlap. A press starts a
 * timer as long as its clip; a release before that timer ends only leaves a mark, and PlayEnd then
 * plays the owed sound.
 */
#include "kit/framework/MyButton.h"

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "kit/sound/MusicMgr.h"

namespace game {

MyButton::MyButton(platform::Selectable* selectable) : button(selectable) {}

void MyButton::Awake() {
    if (!button) button = platform::Ref<platform::Selectable>(GetComponent<platform::Selectable>());
    // A selectable added here sits on this object, so Forwards() is false for it.
    if (!button) button = platform::Ref<platform::Selectable>(gameObject().AddComponent<platform::Selectable>());
}

bool MyButton::Forwards() const { return button && &button->gameObject() != &gameObject(); }

void MyButton::OnPointerDown(const platform::PointerEvent& e) {
    if (!downClip) return;
    if (MusicMgr* music = MusicMgr::GetMe()) music->PlaySound(downClip);
    if (Forwards()) button->OnPointerDown(e);
    isPlay = true;
    Invoke("PlayEnd", downClip->length, [this] { PlayEnd(); });
}

void MyButton::OnPointerUp(const platform::PointerEvent& e) {
    if (!upClip) return;
    // If the press clip's length is 0.3, a release at 0.1 sets isPlay2 and is heard at 0.3, while
    // a release at 0.5 plays at once.
    if (isPlay) {
        isPlay2 = true;
    } else if (MusicMgr* music = MusicMgr::GetMe()) {
        music->PlaySound(upClip);
    }
    if (Forwards()) button->OnPointerUp(e);
}

void MyButton::PlayEnd() {
    isPlay = false;
    if (isPlay2) {
        if (MusicMgr* music = MusicMgr::GetMe()) music->PlaySound(upClip);
        isPlay2 = false;
    }
}

void TimeText::Awake() {
    if (!text) text = platform::Ref<platform::Text>(GetComponent<platform::Text>());
    if (text) text->text = str;
}

void TimeText::SetText(const std::optional<std::string>& s) {
    if (text) text->text = s ? *s : str;
}

}  // namespace game
