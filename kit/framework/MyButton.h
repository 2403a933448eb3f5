#pragma once
// Buttons with press and release sounds, and the countdown label.
#include <optional>
#include <string>

#include "frame/ClassName.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/view/Pointer.h"
#include "kit/sound/AudioSource.h"

namespace platform {
class Selectable;
class Text;
}  // namespace platform

namespace game {

// Plays `downClip` when pressed and `upClip` when released; a release during the press sound waits
// for it to end. The press and release are forwarded to `button` when it sits on another object (the
// pointer already tells the selectables of this object itself).
class MyButton : public platform::Component, public platform::IPointerHandler {
    WK_CLASS_NAME(MyButton)

public:
    explicit MyButton(platform::Selectable* selectable = nullptr);

    AudioClipRef downClip;
    AudioClipRef upClip;
    platform::Ref<platform::Selectable> button;
    bool isPlay = false;   // the press sound is playing
    bool isPlay2 = false;  // the release sound waits for the press sound

    void Awake() override;
    void OnPointerDown(const platform::PointerEvent& e) override;
    void OnPointerUp(const platform::PointerEvent& e) override;
    void PlayEnd();

private:
    [[nodiscard]] bool Forwards() const;
};

// A label that shows a countdown, or its resting text when there is none.
class TimeText : public platform::Component {
    WK_CLASS_NAME(TimeText)

public:
    explicit TimeText(std::string restingText = "") : str(std::move(restingText)) {}

    std::string str;
    platform::Ref<platform::Text> text;

    void Awake() override;
    // Shows s, or `str` when there is no s.
    void SetText(const std::optional<std::string>& s);
};

}  // namespace game
