/*
 * Closes panels, or steps a dialogue on, when they are tapped. In BackClick a tap leads to
 * OnClose, which starts the reversed animation and schedules CloseEnd. Subclasses replace one of
 * these two steps: the ending, or the whole closing.
 */
#include "kit/framework/BackClick.h"

#include <vector>

#include "platform/Animator.h"
#include "kit/loading/GuideView.h"

namespace game {

using platform::GameObject;

void BackClick::OnPointerClick(const platform::PointerEvent&) { OnClose(); }

void BackClick::OnClose() {
    std::vector<platform::Animator*> animators;
    gameObject().GetComponentsInChildren<platform::Animator>(animators);
    bool scheduled = false;
    for (platform::Animator* animator : animators) {
        animator->SetFloat("speed", -1);
        animator->Play("open", 1);
        // The first player's length sets the time for the whole panel; scheduling per player would
        // run CloseEnd several times.
        if (!scheduled) {
            Invoke("CloseEnd", animator->CurrentStateLength(), [this] { CloseEnd(); });
            scheduled = true;
        }
    }
    if (!scheduled) CloseEnd();
}

void BackClick::CloseEnd() {
    // The reversed opening ends shrunk: the panel keeps its own size for the next opening.
    std::vector<platform::Animator*> animators;
    gameObject().GetComponentsInChildren<platform::Animator>(animators);
    for (platform::Animator* animator : animators) animator->RestorePose();
    gameObject().SetActive(false);
}

void BackClickClose::CloseEnd() {
    // The base version is not called: the panel goes with its parent, so there is no pose to
    // restore for another opening.
    if (GameObject* parent = gameObject().parentObject()) GameObject::Destroy(parent);
}

void BackClickNext::OnClose() {
    GameObject* parent = gameObject().parentObject();
    // No animation and no CloseEnd here, so the panel stays up for the next line.
    if (auto* guide = parent ? parent->GetComponent<GuideView>() : nullptr) guide->Show();
}

void TagBackClick::OnPointerClick(const platform::PointerEvent&) {
    if (GameObject* parent = gameObject().parentObject()) GameObject::Destroy(parent);
}

}  // namespace game
