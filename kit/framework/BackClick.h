#pragma once
// Closing by tap: panels that close with their opening animation played backwards, the next line of
// a dialogue, and taps that are swallowed.
#include "frame/ClassName.h"
#include "platform/Object.h"
#include "platform/view/Pointer.h"

namespace game {

// A tap (or OnClose) plays "open" backwards on every animation player of this object and below; after
// the first one's state length CloseEnd runs, which hides this object. Without any animation player
// CloseEnd runs at once, so the tap still closes.
class BackClick : public platform::Component, public platform::IPointerHandler {
    WK_CLASS_NAME(BackClick)

public:
    void OnPointerClick(const platform::PointerEvent& e) override;
    virtual void OnClose();
    virtual void CloseEnd();
};

// Destroys the parent object when the closing animation has run.
class BackClickClose : public BackClick {
    WK_CLASS_NAME(BackClickClose)

public:
    void CloseEnd() override;
};

// Advances the stage dialogue of the parent object (GuideView.Show).
class BackClickNext : public BackClick {
    WK_CLASS_NAME(BackClickNext)

public:
    void OnClose() override;
};

// A tap destroys the parent object.
class TagBackClick : public platform::Component, public platform::IPointerHandler {
    WK_CLASS_NAME(TagBackClick)

public:
    void OnPointerClick(const platform::PointerEvent& e) override;
};

// Swallows a tap and does nothing (keeps taps on a panel from reaching the backdrop behind it).
class ClickNull : public platform::Component, public platform::IPointerHandler {
    WK_CLASS_NAME(ClickNull)
};

}  // namespace game
