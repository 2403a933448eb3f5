#include "roles/states/Idle.h"

#include "board/CellView.h"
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
        // The own animator works on the hero's object, which also carries the hero's place on the board:
        // the pose it added (bob, turn, squash) is taken off, and the place stays.
        if (own->enabled() && own->HasState("still")) {
            own->Play("still");
            own->Advance(0);
        }
        own->SetEnabled(false);
        platform::Transform& t = own->transform();
        t.localEulerAngles.z = 0;
        t.localScale = {1, 1, 1};
    }
    // A walk's last step was tweened under the running clip's bob: a hero that stands next to its cell is
    // put exactly on it.
    if (CellView* view = ViewOf(hero->cell)) {
        const platform::Vec3 spot = view->transform().position();
        if (platform::Vec3::Distance(hero->transform().position(), spot) < 0.1f) hero->SetPosition(spot);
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
