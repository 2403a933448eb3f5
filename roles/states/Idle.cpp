#include "roles/states/Idle.h"

#include "frame/ClassRegistry.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "roles/Hero.h"

namespace game {

platform::Animator* Idle::IdleAnimator() {
    if (animator) return animator.Get();
    Hero* hero = Role();
    if (!hero) return nullptr;
    // The idle animator sits below the hero (on its picture's holder), not on the hero itself.
    for (const auto& child : hero->gameObject().children())
        if (auto* found = child->GetComponentInChildren<platform::Animator>(true)) {
            animator = found;
            break;
        }
    platform::Animator* idle = animator.Get();
    if (idle && !idle->Controller())
        if (auto controller = platform::AnimationLibrary::Shared().FindController("RoleIdle"))
            idle->SetController(std::move(controller));
    return idle;
}

void Idle::Begin(float) {
    Hero* hero = Role();
    if (!hero) return;
    if (platform::Animator* idle = IdleAnimator()) {
        if (hero->CanMove()) {
            if (idle->HasState("role idle")) idle->Play("role idle");
            idle->SetEnabled(true);
        } else {
            idle->SetEnabled(false);
        }
    }
    if (platform::Animator* own = hero->animator.Get()) {
        own->SetEnabled(false);
        // The own animator works on the hero's object, which also carries the hero's place on the board:
        // only the pose it leaves (turn and squash) is put back, the place stays.
        platform::Transform& t = own->transform();
        t.localEulerAngles.z = 0;
        t.localScale = {1, 1, 1};
    }
}

void Idle::Finish() {
    Hero* hero = Role();
    if (platform::Animator* idle = IdleAnimator()) idle->SetEnabled(false);
    if (hero && hero->CanMove())
        if (platform::Animator* own = hero->animator.Get()) own->SetEnabled(true);
}

WK_REGISTER_CLASS("Game.RoleState.Idle", Idle);

}  // namespace game
