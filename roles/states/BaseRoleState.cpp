/*
 * Gives role states their access to the hero, its animator and its cell views, and walks a hero
 * along a list of views. A walk is a chain: Step() takes one view off the list and starts a tween,
 * whose completion calls Step() again until the list is empty and OnPathEnd() runs.
 * BuildSidePath() only fills the list, so the caller must start the walk itself. Delayed calls and
 * tweens can outlive the state, so they hold a handle to it and look again when they fire.
 */
#include "roles/states/BaseRoleState.h"

#include <cstdlib>

#include "board/CellView.h"
#include "data/profile/SettingData.h"
#include "frame/GameMgr.h"
#include "frame/GameRandom.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/TransformTweens.h"
#include "roles/Hero.h"
#include "roles/RoleMgr.h"
#include "roles/RoleStateController.h"
#include "roles/RoleStateIndex.h"
#include "roles/states/SceneLink.h"
#include "roles/views/RoleViews.h"

namespace game {

using platform::Animator;

// ---- BaseRoleState -------------------------------------------------------------------------------

void BaseRoleState::Awake() {
    BaseState::Awake();
    if (RoleStateController* machine = Machine()) role = machine->role;
}

bool BaseRoleState::Loop(float) { return true; }

void BaseRoleState::OnEnd() {
    Hero* hero = Role();
    // A late end call must not bring a dead hero back to Idle.
    if (!hero || hero->isDead) return;
    if (RoleStateController* machine = Machine()) machine->NextState(true, RoleState::Idle);
}

Hero* BaseRoleState::Role() {
    if (!role)
        if (RoleStateController* machine = Machine()) role = machine->role;
    Hero* hero = role.Get();
    // A hero being destroyed counts as gone, so callers need only the null check.
    return hero && !hero->IsDestroying() ? hero : nullptr;
}

RoleStateController* BaseRoleState::Machine() const { return GetController<RoleStateController>(); }

Animator* BaseRoleState::OwnAnimator() {
    Hero* hero = Role();
    Animator* own = hero ? hero->animator.Get() : nullptr;
    // The controller is filled in only when missing; one already set is kept.
    if (own && !own->Controller())
        if (auto controller = platform::AnimationLibrary::Shared().FindController("Role"))
            own->SetController(std::move(controller));
    return own;
}

void BaseRoleState::PlayOwn(const char* state) {
    Animator* own = OwnAnimator();
    if (!own) return;
    own->SetEnabled(true);
    if (own->HasState(state)) own->Play(state);
}

float BaseRoleState::ClipLength(int index) {
    Animator* own = OwnAnimator();
    if (!own || index < 0 || index >= own->ClipCount()) return 0;
    return own->GetClipLength(index);
}

void BaseRoleState::ScheduleEnd(float delay) {
    Invoke(EndCall, delay, [self = platform::Ref<BaseRoleState>(this)] {
        if (BaseRoleState* s = self.Get()) s->OnEnd();
    });
}

bool BaseRoleState::MoveMode() {
    GameMgr* mgr = GameMgr::Existing();
    return mgr && mgr->settings && mgr->settings->moveMode;
}

void BaseRoleState::ShowTexts(bool flag) {
    Hero* hero = Role();
    if (!hero) return;
    hero->ShowOrHide(flag);
    hero->ShowOrHide2(flag);
    hero->ShowOrHideTag(flag);
}

void BaseRoleState::HideBars() {
    Hero* hero = Role();
    if (!hero) return;
    hero->Hide();
    RoleViews::ShowOrHideBars(*hero, false);
    if (hero->camp == Camp::Red) SceneLink::ShowEnemyTotal();
}

CellView* BaseRoleState::ViewOf(Vector2Int cell) {
    Hero* hero = Role();
    return RoleMgr::GetCellView(hero ? hero->camp : Camp::Blue, cell);
}

// ---- WalkState ---------------------------------------------------------------------------------------

namespace {
// One of -0.2, -0.1, 0, 0.1, 0.2.
// A cell as the log writes it: "(x, y)".
std::string CellText(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// The upper bounds are exclusive: the size is 0.1 or 0.2 and the factor -1, 0 or 1. Zero comes
// from two of the six pairs, each other value from one.
float Jitter() {
    const float size = static_cast<float>(GameRandom::Range(1, 3)) / 10.0f;
    return size * static_cast<float>(GameRandom::Range(-1, 2));
}
}  // namespace

void WalkState::Step() {
    Hero* hero = Role();
    if (!hero) return;
    // A tween started before the switch still completes and lands here, so the walk has to notice
    // that it is no longer the current state.
    if (RoleStateController* machine = Machine(); machine && machine->curState.Get() != this) {
        // The hero was switched to another state while it walked: a hero that now stands or acts is put
        // where the walk was going; one that died or walks elsewhere is left to its new state.
        const BaseState* now = machine->curState.Get();
        const bool standing = now && (now->StateName() == RoleState::Names[RoleState::Idle] ||
                                      now->StateName() == RoleState::Names[RoleState::Show]);
        // The search runs from the end, so the hero lands on the farthest view that still exists;
        // with no steps left it stays where the last tween put it.
        if (!hero->isDead && standing)
            for (auto it = list.rbegin(); it != list.rend(); ++it)
                if (CellView* last = it->Get()) {
                    hero->SetPosition(last->transform().position());
                    break;
                }
        list.clear();
        return;
    }
    CellView* view = nullptr;
    // Views that have gone are skipped; if none is left, the path counts as walked.
    while (!view) {
        if (list.empty()) {
            OnPathEnd();
            return;
        }
        view = list.front().Get();
        list.erase(list.begin());
    }
    platform::Vec3 to = view->transform().position();
    // The view was already taken out, so an empty list means this is the last step, which ends
    // exactly on the centre.
    if (!list.empty() && _jitter) {
        const float x = Jitter();
        const float y = Jitter();
        to.x += x;
        to.y += y;
    }
    // The order follows the row being entered and is set before the tween starts, so it holds for
    // the whole step.
    hero->SetOrder(to.y);
    platform::DoMove(hero->transform(), to, _timer)
        .SetEase(platform::Ease::Linear)
        .OnComplete([self = platform::Ref<WalkState>(this)] {
            if (WalkState* s = self.Get(); s && !s->IsDestroying()) s->Step();
        });
}

bool WalkState::BuildSidePath(Vector2Int from, Vector2Int to) {
    Hero* hero = Role();
    const Camp camp = hero ? hero->camp : Camp::Blue;
    Vector2Int at = from;
    // Every candidate brings the cell one closer to the goal, so this many steps reach it exactly:
    // (2, 3) to (4, 2) takes 2 + 1 = 3.
    const int steps = std::abs(to.x - at.x) + std::abs(to.y - at.y);
    for (int i = 0; i < steps; ++i) {
        std::vector<Vector2Int> candidates;
        if (to.x > at.x) candidates.push_back({at.x + 1, at.y});
        if (to.x < at.x) candidates.push_back({at.x - 1, at.y});
        // A Blue hero going from (3, 9) to (5, 10) can only step right twice; then no candidate is
        // left and the result is false, with those two views still in the list.
        if (to.y > at.y && (camp != Camp::Blue || at.y + 1 <= 9)) candidates.push_back({at.x, at.y + 1});
        // For a Red hero the lowest row that can be entered is 4.
        if (to.y < at.y && (camp != Camp::Red || at.y - 1 > 3)) candidates.push_back({at.x, at.y - 1});
        if (candidates.empty()) {
            platform::Log::Info("无路可走");
            return false;
        }
        at = candidates[static_cast<size_t>(GameRandom::Range(0, static_cast<int>(candidates.size())))];
        CellView* view = ViewOf(at);
        if (!view) {
            platform::Log::Info("没有这个cellView:" + CellText(at));
            return false;
        }
        // Views are appended, so steps already in the list stay ahead of the new ones.
        list.emplace_back(view);
    }
    return true;
}

void WalkState::StopWalk() {
    // A tween left running would call Step() when it completes, and with the path empty that would
    // run OnPathEnd() while this state is current.
    if (Hero* hero = Role(); hero && platform::Engine::Instance()) platform::KillTweens(hero->gameObject());
    list.clear();
}

}  // namespace game
